#include "core/PageGeometry.h"
#include "core/MarginThumb.h"

#include <cmath>

namespace PageGeometry {

QRect printTextRect(int sheetWidth, int sheetHeight, int offsetX, int offsetY,
                    int left, int top, int right, int bottom)
{
    const int l = left - offsetX;
    const int t = top - offsetY;
    return QRect(l, t, sheetWidth - right - offsetX - l, sheetHeight - bottom - offsetY - t);
}

double zoomFactor(int level)
{
    switch (level) {
    case 1: return std::sqrt(1.5);
    case 2: return 1.0;
    case 3: return 0.75;
    case 4: return 0.5;
    case 5: return 0.25;
    default: return 0.0;
    }
}

QSize zoomSize(int level, const QSize &full)
{
    const double f = zoomFactor(level);
    return QSize(int(MarginThumb::roundHalfEven(full.width() * f)),
                 int(MarginThumb::roundHalfEven(full.height() * f)));
}

ScrollRange scrollRange(int pictureExtent, int viewportExtent)
{
    ScrollRange r;
    if (pictureExtent > viewportExtent) {
        r.maximum = pictureExtent - viewportExtent;
        r.largeStep = int(MarginThumb::roundHalfEven(r.maximum * 0.1)) + 1;
        r.smallStep = int(MarginThumb::roundHalfEven(r.maximum * 0.01)) + 1;
    }
    return r;
}

int centredLeft(int viewportWidth, int pictureWidth)
{
    return int(MarginThumb::roundHalfEven(viewportWidth / 2.0 - pictureWidth / 2.0));
}

} // namespace PageGeometry
