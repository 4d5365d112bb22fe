#pragma once
#include <QByteArray>

class QTextFormat;
class QTextImageFormat;

// A picture's own file, kept on its image format (TextFormats::PictureBytesProperty and
// PictureKindProperty) from reading or inserting to saving, so a JPEG goes back as the same
// JPEG instead of a PNG drawn from it.
class KeptPicture {
public:
    enum Kind { None, Jpeg, Png, Gif, Wmf, Emf };

    // The kind of a picture file by its first bytes; None for any other.
    static Kind sniff(const QByteArray &bytes);
    // Keeps `bytes` of `kind` with the picture; nothing for None or no bytes.
    static void keep(QTextImageFormat &fmt, const QByteArray &bytes, Kind kind);
    static Kind kind(const QTextFormat &fmt);
    static QByteArray bytes(const QTextFormat &fmt);
    // "JPEG", "PNG", "GIF", "WMF", "EMF".
    static const char *name(Kind kind);
};
