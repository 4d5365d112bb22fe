#include "core/KeptPicture.h"

#include "core/TextFormats.h"

#include <QtEndian>

KeptPicture::Kind KeptPicture::sniff(const QByteArray &b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    if (b.size() >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return Jpeg;
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return Png;
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return Gif;
    if (b.size() >= 44 && qFromLittleEndian<quint32>(p) == 1 && qFromLittleEndian<quint32>(p + 40) == 0x464D4520)
        return Emf;
    if (b.size() >= 4 && qFromLittleEndian<quint32>(p) == 0x9AC6CDD7)
        return Wmf;
    // A metafile without its placeable header, as RTF holds it: memory or disk, 9-word header.
    if (b.size() >= 18 && (qFromLittleEndian<quint16>(p) == 1 || qFromLittleEndian<quint16>(p) == 2)
        && qFromLittleEndian<quint16>(p + 2) == 9)
        return Wmf;
    return None;
}

void KeptPicture::keep(QTextImageFormat &fmt, const QByteArray &bytes, Kind kind)
{
    if (kind == None || bytes.isEmpty())
        return;
    fmt.setProperty(TextFormats::PictureBytesProperty, bytes);
    fmt.setProperty(TextFormats::PictureKindProperty, int(kind));
}

KeptPicture::Kind KeptPicture::kind(const QTextFormat &fmt)
{
    const int k = fmt.intProperty(TextFormats::PictureKindProperty);
    return k > None && k <= Emf ? Kind(k) : None;
}

QByteArray KeptPicture::bytes(const QTextFormat &fmt)
{
    return fmt.property(TextFormats::PictureBytesProperty).toByteArray();
}

const char *KeptPicture::name(Kind kind)
{
    static const char *const names[] = {"", "JPEG", "PNG", "GIF", "WMF", "EMF"};
    return names[kind];
}
