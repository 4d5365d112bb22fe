#pragma once

class QPaintDevice;

// The rich-text layout scales margins, indents and pictures by the paint device's resolution over
// the screen's; the same factor here keeps our geometry equal to it.
namespace DeviceScale {
// Dots per inch the layout takes as unscaled (the primary screen's logical resolution).
int defaultDpi();
// The device's vertical resolution over defaultDpi(); 1 without a device.
double of(const QPaintDevice *device);
}
