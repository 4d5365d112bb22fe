#include "platform/XkbKeyboardLocks.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Last: Xlib defines macros (Bool, None, Status ...) that Qt's headers must not see.
#include <X11/XKBlib.h>

XkbKeyboardLocks::XkbKeyboardLocks()
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return;
    m_display = display;
    m_capsName = XInternAtom(display, "Caps Lock", False);
    m_numName = XInternAtom(display, "Num Lock", False);
#endif
}

KeyboardLocks::State XkbKeyboardLocks::read()
{
    State state;
    auto *display = static_cast<Display *>(m_display);
    if (!display)
        return state;
    // A keymap without the named indicator leaves that key unknown.
    const auto indicator = [display](unsigned long name) -> std::optional<bool> {
        Bool on = False;
        if (!name || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
            return std::nullopt;
        return on != False;
    };
    state.capsLock = indicator(m_capsName);
    state.numLock = indicator(m_numName);
    return state;
}
