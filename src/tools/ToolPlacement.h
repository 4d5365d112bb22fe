#pragma once

class QWidget;

// The small tools open centred on the screen.
namespace ToolPlacement {
void centreOnScreen(QWidget *window);
}
