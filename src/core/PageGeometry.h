#pragma once
#include <QRect>
#include <QSize>

// Rectangles and sizes of printing and preview, in twips unless said otherwise. A text
// rectangle's width and height may come out zero or negative when the margins leave no room.
namespace PageGeometry {

// The text rectangle on paper, relative to the printable area: the margins (left, top,
// right, bottom) are measured from the sheet's edges, so the unprintable strips come off.
// The preview shows the same rectangle on its picture of the printable area.
QRect printTextRect(int sheetWidth, int sheetHeight, int offsetX, int offsetY,
                    int left, int top, int right, int bottom);

// The five zoom levels: 1 "150" (square root of 1.5 in each direction, so 150 % of the
// area), 2 "100", 3 "75", 4 "50", 5 "25". 0 for a level outside 1..5.
double zoomFactor(int level);
// A full-size picture scaled to a level, each side rounded half to even.
QSize zoomSize(int level, const QSize &full);

struct ScrollRange {
    int maximum = 0;
    int largeStep = 1;
    int smallStep = 1;
};
// The scroll bar of one direction: the overhang of the picture over the viewport, 0 when the
// picture fits; steps are a tenth and a hundredth of it, plus 1.
ScrollRange scrollRange(int pictureExtent, int viewportExtent);
// Left of a picture centred in the viewport.
int centredLeft(int viewportWidth, int pictureWidth);

} // namespace PageGeometry
