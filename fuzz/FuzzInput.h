#pragma once
#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The bytes a fuzz input stands for. An input that starts like an RTF file (a brace, a BOM or
// a blank) is taken whole, so files run as they are. Otherwise the first byte picks the mode:
// odd, the rest follows "{\rtf1 " so that mutations work on the body; even, the rest is taken
// raw (junk before the brace, no header at all).
inline QByteArray fuzzInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const char *bytes = reinterpret_cast<const char *>(data);
    const uint8_t first = data[0];
    if (first == '{' || first == 0xEF || first == ' ' || first == '\t' || first == '\r' || first == '\n')
        return QByteArray(bytes, qsizetype(size));
    QByteArray input(first & 1 ? "{\\rtf1 " : "");
    input.append(bytes + 1, qsizetype(size - 1));
    return input;
}
