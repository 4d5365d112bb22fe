#pragma once
#include <QPaintDevice>

// A stand-in paint device for laying out: another device's measures with its resolution
// multiplied, so text laid out for it comes out larger or smaller on the other device (the
// editor's zoom). Nothing paints on it.
class ScaledDevice : public QPaintDevice {
public:
    ScaledDevice(const QPaintDevice *base, double factor) : m_base(base), m_factor(factor) {}
    void setFactor(double factor) { m_factor = factor; }
    double factor() const { return m_factor; }
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    const QPaintDevice *m_base;
    double m_factor;
};
