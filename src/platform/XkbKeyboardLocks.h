#pragma once
#include "platform/KeyboardLocks.h"

// The lock keys' indicators through the X keyboard extension of the display Qt is connected
// to. Without an X display that offers the extension it can tell nothing.
class XkbKeyboardLocks : public KeyboardLocks {
public:
    XkbKeyboardLocks();
    State read() override;

private:
    // Xlib's Display and Atom stay out of the header, with the macros of Xlib's headers.
    void *m_display = nullptr;
    unsigned long m_capsName = 0;
    unsigned long m_numName = 0;
};
