#pragma once
#include <QtCore/qnamespace.h>

class QWidget;

// Dialogs and small tools open centred on the screen.
namespace WindowPlacement {
void centreOnScreen(QWidget *window);

// A dialog of one fixed size: a title, a close button unless it is left out, no minimise or
// maximise buttons.
constexpr Qt::WindowFlags fixedDialog(bool closeButton = true)
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
           | (closeButton ? Qt::WindowCloseButtonHint : Qt::WindowType(0));
}
}
