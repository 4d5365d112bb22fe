#include "app/clsSysTray.h"

#include <QWidget>

clsSysTray::clsSysTray() : m_icon(TrayIcon::create())
{
    connect(m_icon.get(), &TrayIcon::mouse, this, &clsSysTray::onMouse);
}

clsSysTray::~clsSysTray() = default;

void clsSysTray::setSourceWindow(QWidget *window) { m_source = window; }

void clsSysTray::setIcon(const QIcon &icon) { m_icon->setIcon(icon); }

void clsSysTray::setToolTip(const QString &text)
{
    m_toolTip = text;
    m_icon->setToolTip(text);
    if (m_source && m_source->isMinimized())
        m_source->setWindowTitle(text);
}

void clsSysTray::IconInSysTray() { m_icon->setVisible(true); }

void clsSysTray::RemoveFromSysTray() { m_icon->setVisible(false); }

void clsSysTray::MinToSysTray()
{
    IconInSysTray();
    if (m_source)
        m_source->hide();
}

void clsSysTray::restoreSource()
{
    if (m_source) {
        // The window manager may still hold the hidden window as iconified whatever Qt thinks;
        // showing it minimised and then leaving that state is a deiconify it always honours.
        m_source->setWindowState(Qt::WindowMinimized);
        m_source->show();
        m_source->setWindowState(Qt::WindowNoState);
        m_source->raise();
        m_source->activateWindow();
    }
    RemoveFromSysTray();
}

void clsSysTray::onMouse(TrayIcon::Mouse what, QPoint at)
{
    // One notification at a time; a second one arriving while a handler runs is dropped.
    if (m_busy)
        return;
    m_busy = true;
    using M = TrayIcon::Mouse;
    switch (what) {
    case M::LButtonDblClk:
        if (m_defaultDblClk)
            restoreSource();
        emit LButtonDblClk();
        break;
    case M::LButtonDown: emit LButtonDown(); break;
    case M::LButtonUp: emit LButtonUp(); break;
    case M::RButtonDblClk: emit RButtonDblClk(); break;
    case M::RButtonDown: emit RButtonDown(); break;
    case M::RButtonUp: emit RButtonUp(at); break;
    }
    m_busy = false;
}
