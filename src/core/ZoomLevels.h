#pragma once
#include <QString>

// The editor's zoom steps, 25 % to 400 %; 1 is 100 %.
namespace ZoomLevels {
double in(double factor);
double out(double factor);
// "125 %"
QString text(double factor);
}
