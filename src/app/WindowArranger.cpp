#include "app/WindowArranger.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

static void show(QWidget *w, Qt::WindowStates state)
{
    if (state == Qt::WindowMinimized)
        w->showMinimized();
    else if (state == Qt::WindowMaximized)
        w->showMaximized();
    else
        w->showNormal();
}

void WindowArranger::arrange(QMdiArea *mdiArea, Workspace::Arrangement how)
{
    const QList<QMdiSubWindow *> all = mdiArea->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *w : all)
        if (!w->isMinimized())
            open.append(w);
    switch (how) {
    case Workspace::Arrangement::Cascade:
        mdiArea->cascadeSubWindows();
        return;
    case Workspace::Arrangement::ArrangeIcons: {
        // Line the minimised windows up along the bottom edge.
        int x = 0;
        const int h = mdiArea->viewport()->height();
        for (QMdiSubWindow *w : all)
            if (w->isMinimized()) {
                w->move(x, h - w->height());
                x += w->width();
            }
        return;
    }
    case Workspace::Arrangement::TileHorizontal:
    case Workspace::Arrangement::TileVertical: {
        if (open.isEmpty())
            return;
        // The tiles leave the row of minimised windows at the bottom uncovered.
        QRect area = mdiArea->viewport()->rect();
        for (QMdiSubWindow *w : all)
            if (w->isMinimized() && w->y() > area.top() + area.height() / 2)
                area.setBottom(qMin(area.bottom(), w->y() - 1));
        const int n = int(open.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *w = open[i];
            w->showNormal();
            QRect r;
            if (how == Workspace::Arrangement::TileHorizontal) {
                const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
                r = QRect(area.left(), area.top() + top, area.width(), bottom - top);
            } else {
                const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
                r = QRect(area.left() + left, area.top(), right - left, area.height());
            }
            w->setGeometry(r);
        }
        return;
    }
    }
}

void WindowArranger::setAllStates(QMdiArea *mdiArea, const QWidget *frame, Qt::WindowStates state)
{
    // Every window of the program except the frame. The area must not re-maximise the windows
    // it activates while they are being minimised or restored one by one.
    const bool keep = mdiArea->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, state != Qt::WindowMaximized);
    for (QMdiSubWindow *w : mdiArea->subWindowList())
        show(w, state);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (takesPart(top, frame))
            show(top, state);
}

bool WindowArranger::takesPart(const QWidget *top, const QWidget *frame)
{
    if (top == frame || !top->isWindow() || !top->isVisible())
        return false;
    // Menus, tooltips and the splash are not windows the user arranges.
    const Qt::WindowType type = top->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    if (top->property("corvinaToolWindow").toBool())
        return true;
    for (const QWidget *owner = top->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == frame)
            return true;
    return false;
}
