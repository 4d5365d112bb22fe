/*
 * Computes a paint device's vertical logical DPI over a base DPI; a 192 dpi device over 96 gives
 * 2.0.
 */
#include "core/DeviceScale.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

namespace DeviceScale {

int defaultDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return int(std::lround(screen->logicalDotsPerInchY()));
    // Without a primary screen, 100 dpi is the base.
    return 100;
}

double of(const QPaintDevice *device)
{
    return device ? double(device->logicalDpiY()) / defaultDpi() : 1.0;
}

} // namespace DeviceScale
