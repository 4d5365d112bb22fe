#pragma once
#include <QString>

// A file size in short form: bytes below 1 KB, then KB, MB or GB with three significant
// digits, cut rather than rounded ("1.20 KB" for 1,234 bytes, "12.5 KB").
namespace ByteSize {
QString format(quint64 bytes);
}
