#include "platform/DialogOwner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> &frameWindow()
{
    static QPointer<QWidget> frame;
    return frame;
}
} // namespace

void DialogOwner::setFrame(QWidget *frame) { frameWindow() = frame; }

QWidget *DialogOwner::frame() { return frameWindow(); }

QWidget *DialogOwner::current()
{
    // A box asked while a modal dialog is open belongs over that dialog, even when the user is
    // in another program at the time (reading aloud fails later than it was asked for).
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    QWidget *f = frameWindow();
    return f && f->isVisible() ? f : nullptr;
}
