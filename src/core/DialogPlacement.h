#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a dialog about one spot of the text goes: near it, on the screen, not over it.
namespace DialogPlacement {

// Gap between the spot and the dialog, in pixels.
constexpr int Gap = 8;

// Top-left corner for a dialog of `size` (its frame included) about `spot`: below the spot
// when it fits on `screen`, else above it, else on the side with more room; aligned with the
// spot's left edge and kept inside the screen.
QPoint clearOf(const QRect &spot, const QSize &size, const QRect &screen);

} // namespace DialogPlacement
