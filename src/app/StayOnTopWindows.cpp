#include "app/StayOnTopWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

StayOnTopWindows::StayOnTopWindows(QWidget *frame) : QObject(frame), m_frame(frame)
{
    qApp->installEventFilter(this);
}

StayOnTopWindows::~StayOnTopWindows() { qApp->removeEventFilter(this); }

bool StayOnTopWindows::frameOnTop() const
{
    return m_frame && m_frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool StayOnTopWindows::follows(const QWidget *w, const QWidget *frame)
{
    if (!w || w == frame || !w->isWindow())
        return false;
    // Menus, tooltips and the splash come and go by themselves.
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

void StayOnTopWindows::setOnTop(QWidget *w, bool on) const
{
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const Qt::WindowFlags flags = on ? w->windowFlags() | Qt::WindowStaysOnTopHint
                                     : w->windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Told to the native window in place: setWindowFlags would hide a shown window.
    w->overrideWindowFlags(flags);
    if (QWindow *handle = w->windowHandle())
        handle->setFlags(flags);
}

void StayOnTopWindows::follow()
{
    const bool on = frameOnTop();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (follows(w, m_frame))
            setOnTop(w, on);
}

bool StayOnTopWindows::eventFilter(QObject *watched, QEvent *event)
{
    // Before a window is first shown (its native window takes the flags then), and at every
    // showing in case its own code has set its flags again since.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show) && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && follows(w, m_frame) && frameOnTop())
            setOnTop(w, true);
    }
    return QObject::eventFilter(watched, event);
}
