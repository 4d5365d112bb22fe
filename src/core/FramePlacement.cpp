#include "core/FramePlacement.h"

#include <limits>

namespace FramePlacement {

namespace {

// Squared distance between two rectangles; 0 when they touch or overlap.
qint64 distance(const QRect &a, const QRect &b)
{
    const qint64 dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()));
    const qint64 dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()));
    return dx * dx + dy * dy;
}

} // namespace

QRect onScreen(const QRect &stored, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    const int needW = qMin(MinVisible, stored.width()), needH = qMin(MinVisible, stored.height());
    for (const QRect &s : screens) {
        const QRect seen = s.intersected(stored);
        if (seen.width() >= needW && seen.height() >= needH)
            return stored;
    }
    QRect nearest = screens.first();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &s : screens) {
        const qint64 d = distance(s, stored);
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    QRect out(stored.topLeft(), stored.size().boundedTo(nearest.size()));
    out.moveLeft(qBound(nearest.left(), out.left(), nearest.right() - out.width() + 1));
    out.moveTop(qBound(nearest.top(), out.top(), nearest.bottom() - out.height() + 1));
    return out;
}

QRect firstStart(const QRect &placed, const QSize &needed, const QSize &screen, const QRect &available)
{
    if (screen.width() < RoomyScreen.width() || screen.height() < RoomyScreen.height() || available.isEmpty())
        return placed;
    QRect out(placed.topLeft(), placed.size().expandedTo(needed).boundedTo(available.size()));
    if (out.right() > available.right())
        out.moveRight(available.right());
    if (out.bottom() > available.bottom())
        out.moveBottom(available.bottom());
    out.moveLeft(qMax(out.left(), available.left()));
    out.moveTop(qMax(out.top(), available.top()));
    return out;
}

} // namespace FramePlacement
