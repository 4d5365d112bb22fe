#include "core/RtfPictureWriter.h"

#include "core/KeptPicture.h"
#include "core/RtfPictureSize.h"
#include "core/TextFormats.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

namespace {

// Bytes as hex, 64 bytes to a line, each line after a line break.
QByteArray hexLines(const QByteArray &bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    out.reserve(hex.size() + hex.size() / 128 + 2);
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += '\n';
        out += QByteArrayView(hex).sliced(i, qMin<qsizetype>(128, hex.size() - i));
    }
    return out;
}

QByteArray png(QImage image, bool fewColours)
{
    // A GIF's few colours stay few: a palette PNG is about the GIF's size, not four times it.
    if (fewColours && image.format() != QImage::Format_Indexed8 && !image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return out;
}

} // namespace

const RtfPictureWriter::Hex &RtfPictureWriter::hexOf(const QTextImageFormat &fmt)
{
    const QString name = fmt.name();
    auto cached = m_hex.constFind(name);
    if (cached != m_hex.constEnd())
        return *cached;
    Hex hex;
    const KeptPicture::Kind kind = KeptPicture::kind(fmt);
    const QByteArray kept = KeptPicture::bytes(fmt);
    if ((kind == KeptPicture::Jpeg || kind == KeptPicture::Png) && !kept.isEmpty()) {
        QBuffer buf;
        buf.setData(kept);
        buf.open(QIODevice::ReadOnly);
        hex.pixels = QImageReader(&buf).size();
        hex.hex = hexLines(kept);
    } else {
        const QVariant v = m_doc->resource(QTextDocument::ImageResource, QUrl(name));
        QImage image;
        if (v.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(v.toByteArray());
        else
            image = v.value<QImage>();
        if (!image.isNull()) {
            const bool gif = kind == KeptPicture::Gif && !kept.isEmpty();
            hex.pixels = image.size();
            hex.hex = hexLines(png(image, gif));
            if (gif)
                hex.sourceHex = hexLines(kept);
        }
    }
    return *m_hex.insert(name, hex);
}

QByteArray RtfPictureWriter::sizeWords(const QTextImageFormat &fmt, QSize pixels) const
{
    const QSize shown(TextFormats::docToTwips(fmt.width() > 0 ? fmt.width() : pixels.width()),
                      TextFormats::docToTwips(fmt.height() > 0 ? fmt.height() : pixels.height()));
    // The words read with the picture while they still give the size it shows.
    const QByteArray read = fmt.property(TextFormats::PictureSizeWordsProperty).toByteArray();
    if (!read.isEmpty()) {
        const RtfPictureSize size = RtfPictureSize::fromWords(read);
        const QSize was = size.shownTwips();
        if (qAbs(was.width() - shown.width()) <= 1 && qAbs(was.height() - shown.height()) <= 1)
            return size.words();
    }
    return RtfPictureSize{pixels.width(), pixels.height(), shown.width(), shown.height()}.words();
}

QByteArray RtfPictureWriter::body(const QTextImageFormat &fmt)
{
    if (fmt.hasProperty(TextFormats::RtfPictureWordsProperty)) {
        // A picture the reader could not show as read goes back as it came.
        return fmt.property(TextFormats::RtfPictureWordsProperty).toByteArray()
               + hexLines(fmt.property(TextFormats::RtfPictureDataProperty).toByteArray());
    }
    const Hex &hex = hexOf(fmt);
    if (hex.hex.isEmpty())
        return {}; // nothing to show: the picture's data is gone
    QByteArray out;
    if (!hex.sourceHex.isEmpty())
        out += "{\\*\\corvinapicsrc" + hex.sourceHex + "}";
    out += KeptPicture::kind(fmt) == KeptPicture::Jpeg ? "\\jpegblip" : "\\pngblip";
    out += sizeWords(fmt, hex.pixels);
    out += hex.hex;
    return out;
}
