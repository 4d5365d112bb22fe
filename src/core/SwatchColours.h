#pragma once
#include <QColor>

// The colour palette's 48 swatches, 6 rows of 8. Swatch 0 is the desktop's window
// background colour, which the caller passes in.
namespace SwatchColours {

constexpr int Count = 48;
constexpr int Columns = 8;
QColor colour(int index, const QColor &windowBackground);

} // namespace SwatchColours
