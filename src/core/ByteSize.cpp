#include "core/ByteSize.h"

#include <cmath>

namespace ByteSize {

QString format(quint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    static const char *const units[] = {"KB", "MB", "GB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (unit < 2 && value >= 1000) {
        value /= 1024;
        ++unit;
    }
    const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    const double scale = std::pow(10.0, decimals);
    // A tiny allowance so that exact values such as 12.5 are not cut to 12.4.
    const double cut = std::floor(value * scale + 1e-9) / scale;
    return QString::number(cut, 'f', decimals) + ' ' + QLatin1String(units[unit]);
}

} // namespace ByteSize
