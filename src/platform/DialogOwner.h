#pragma once

class QWidget;

// The window a message box or dialog is asked over. The desktop keeps a dialog above the window
// it belongs to; one with no owner may open behind a frame that stays on top, where a hidden
// modal box blocks every menu.
class DialogOwner {
public:
    // The frame: the owner while none of the program's windows is active.
    static void setFrame(QWidget *frame);
    static QWidget *frame();
    // The open modal dialog, else the active window, else the frame while it is shown.
    static QWidget *current();
};
