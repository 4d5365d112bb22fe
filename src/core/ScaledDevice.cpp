#include "core/ScaledDevice.h"

#include <cmath>

int ScaledDevice::metric(PaintDeviceMetric metric) const
{
    int value = 0;
    switch (metric) {
    case PdmDpiX: value = m_base->logicalDpiX(); break;
    case PdmDpiY: value = m_base->logicalDpiY(); break;
    case PdmPhysicalDpiX: value = m_base->physicalDpiX(); break;
    case PdmPhysicalDpiY: value = m_base->physicalDpiY(); break;
    case PdmWidth: return m_base->width();
    case PdmHeight: return m_base->height();
    case PdmWidthMM: return m_base->widthMM();
    case PdmHeightMM: return m_base->heightMM();
    case PdmNumColors: return m_base->colorCount();
    case PdmDepth: return m_base->depth();
    case PdmDevicePixelRatio: return int(m_base->devicePixelRatio());
    case PdmDevicePixelRatioScaled: return int(m_base->devicePixelRatioF() * devicePixelRatioFScale());
    }
    return int(std::lround(value * m_factor));
}
