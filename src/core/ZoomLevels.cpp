#include "core/ZoomLevels.h"

#include <cmath>
#include <iterator>

namespace ZoomLevels {

static constexpr double Steps[] = {0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};

double in(double factor)
{
    for (const double s : Steps)
        if (s > factor + 1e-6)
            return s;
    return Steps[std::size(Steps) - 1];
}

double out(double factor)
{
    for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it)
        if (*it < factor - 1e-6)
            return *it;
    return Steps[0];
}

QString text(double factor) { return QString::number(std::lround(factor * 100)) + " %"; }

} // namespace ZoomLevels
