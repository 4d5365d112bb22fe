#include "core/BrowserProgress.h"

#include <cmath>
#include <cstdint>

namespace BrowserProgress {

std::optional<int> barValue(long long progress, long long maximum)
{
    if (progress == -1)
        return 100;
    if (progress <= 0 || maximum <= 0)
        return std::nullopt;
    // The product is taken in 32 bits; an overflow leaves the bar alone.
    if (progress > INT32_MAX / 100 || maximum > INT32_MAX)
        return std::nullopt;
    const double value = std::nearbyint(double(progress) * 100.0 / double(maximum));
    if (value < 0 || value > 100)
        return std::nullopt;
    return int(value);
}

} // namespace BrowserProgress
