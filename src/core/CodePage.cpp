/*
 * Maps between Windows-1252 bytes and Unicode. Bytes below 0x80 and from 0xA0 up equal their code
 * points; 0x80 to 0x9F go through the kHigh table. decode1252 and encode1252 apply the
 * single-character maps over a whole buffer. decodeTextFile hands file reading to TextEncoding.
 */
#include "core/CodePage.h"

#include "core/TextEncoding.h"

#include <array>

namespace CodePage {

// 0x80..0x9F of Windows-1252; 0 marks the undefined bytes.
static constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QChar toUnicode(unsigned char byte)
{
    // Zero entries in the table fall through to QChar(byte), the C1 control.
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80])
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

std::optional<unsigned char> fromUnicode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // The reverse lookup scans all 32 table entries for the character.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    // The undefined bytes round-trip as their C1 controls.
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        return static_cast<unsigned char>(u);
    return std::nullopt;
}

QString decode1252(QByteArrayView bytes)
{
    QString out;
    // One character per byte, so the output is sized up front and filled in place.
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

std::optional<QByteArray> encode1252(const QString &text, qsizetype *badIndex)
{
    QByteArray out;
    // One byte per QChar. A character outside the Basic Multilingual Plane arrives as two
    // surrogates, neither encodable, so it fails.
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        auto b = fromUnicode(text[i]);
        if (!b) {
            if (badIndex)
                *badIndex = i;
            // Encoding stops at the first unencodable character; `badIndex` is written only then.
            return std::nullopt;
        }
        out[i] = static_cast<char>(*b);
    }
    return out;
}

QString decodeTextFile(const QByteArray &bytes) { return TextEncoding::decode(bytes).text; }

} // namespace CodePage
