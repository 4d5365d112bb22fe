#pragma once

class QWidget;

// Dialogs and small tools open centred on the screen.
namespace WindowPlacement {
void centreOnScreen(QWidget *window);
}
