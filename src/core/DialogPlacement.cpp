/*
 * Picks the dialog's top-left corner by trying below, above, right and left of the spot, each Gap
 * pixels away, then falls back to the screen edge farther from the spot. QRect's right() and
 * bottom() are inclusive, hence the +1s.
 */
#include "core/DialogPlacement.h"

#include <algorithm>

namespace DialogPlacement {

QPoint clearOf(const QRect &spot, const QSize &size, const QRect &screen)
{
    // This is the last left edge that keeps the dialog on screen. It is never left of the screen,
    // even for a dialog wider than the screen.
    const int lastX = std::max(screen.left(), screen.right() + 1 - size.width());
    const int lastY = std::max(screen.top(), screen.bottom() + 1 - size.height());
    const int alignedX = std::clamp(spot.left(), screen.left(), lastX);
    const int below = spot.bottom() + 1 + Gap;
    if (below + size.height() <= screen.bottom() + 1)
        return {alignedX, below};
    const int above = spot.top() - Gap - size.height();
    if (above >= screen.top())
        return {alignedX, above};
    // Too tall for either side: beside the spot, else as far from it as the screen allows.
    const int y = std::clamp(spot.top(), screen.top(), lastY);
    const int right = spot.right() + 1 + Gap;
    if (right + size.width() <= screen.right() + 1)
        return {right, y};
    const int left = spot.left() - Gap - size.width();
    if (left >= screen.left())
        return {left, y};
    // With more room below the spot, the dialog sits at the bottom (lastY); otherwise it sits at
    // the top.
    return {alignedX, screen.bottom() - spot.bottom() >= spot.top() - screen.top() ? lastY : screen.top()};
}

} // namespace DialogPlacement
