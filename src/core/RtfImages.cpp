#include "core/RtfImages.h"

#include "core/TextFormats.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int MaxImageSide = 4000; // pixels, for the displayed size of a picture

// Decoding may cost this many pixels per byte of picture data: photographs need a few,
// drawings a few dozen. Beyond that a file draws on one allowance for the whole document,
// so a small file with a big simple picture still shows it, and memory stays proportional
// to the file.
constexpr qint64 PixelsPerByte = 64;
constexpr qint64 SharedPixels = 16 * 1024 * 1024;

} // namespace

RtfImages::RtfImages(QTextDocument *doc)
    : m_doc(doc), m_placeholder(1, 1, QImage::Format_RGB32), m_freePixels(SharedPixels)
{
    m_placeholder.fill(QColor(0xE0, 0xE0, 0xE0));
}

QImage RtfImages::decode(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The raster formats a word processor puts in a file; the size comes from the header,
    // before anything is allocated.
    const QByteArray kind = reader.format();
    if (kind != "png" && kind != "jpeg" && kind != "jpg" && kind != "gif" && kind != "bmp")
        return {};
    const QSize size = reader.size();
    if (size.isEmpty())
        return {};
    const qint64 excess = qint64(size.width()) * size.height() - PixelsPerByte * data.size();
    if (excess > m_freePixels)
        return {};
    QImage img = reader.read();
    if (img.isNull())
        return {};
    if (excess > 0)
        m_freePixels -= excess;
    return img;
}

QTextImageFormat RtfImages::format(const RtfPicture &p)
{
    const QByteArray digest = QCryptographicHash::hash(p.data, QCryptographicHash::Sha1).toHex().left(24);
    QString name;
    QSize natural;
    if (p.kind != RtfPicture::Wmf && p.kind != RtfPicture::Emf && !p.data.isEmpty()) {
        auto known = m_decoded.constFind(digest);
        if (known == m_decoded.constEnd() && !m_undecodable.contains(digest)) {
            const QImage img = decode(p.data);
            if (!img.isNull()) {
                const QString n = QStringLiteral("corvina-rtf-image:") + QString::fromLatin1(digest);
                m_doc->addResource(QTextDocument::ImageResource, QUrl(n), img);
                known = m_decoded.insert(digest, {n, img.size()});
            }
        }
        if (known != m_decoded.constEnd()) {
            name = known->name;
            natural = known->size;
        }
    }

    // Display size: the goal in twips, else the shape's frame, else the natural size.
    double w = 0, h = 0;
    if (p.goalw > 0 && p.goalh > 0) {
        w = TextFormats::twipsToDoc(p.goalw);
        h = TextFormats::twipsToDoc(p.goalh);
    } else if (p.inShape && p.shapeWidth > 0 && p.shapeHeight > 0) {
        w = TextFormats::twipsToDoc(p.shapeWidth);
        h = TextFormats::twipsToDoc(p.shapeHeight);
    } else if (!name.isEmpty()) {
        w = natural.width();
        h = natural.height();
    } else if (p.kind == RtfPicture::Wmf || p.kind == RtfPicture::Emf) {
        w = p.picw * 96.0 / 2540.0; // metafile extents are in 0.01 mm
        h = p.pich * 96.0 / 2540.0;
    } else {
        w = p.picw;
        h = p.pich;
    }
    w = w * p.scalex / 100.0;
    h = h * p.scaley / 100.0;
    if (w < 1 || h < 1)
        w = h = 32;
    w = qMin<double>(w, MaxImageSide);
    h = qMin<double>(h, MaxImageSide);

    QTextImageFormat fmt;
    if (name.isEmpty()) {
        // One name per picture, words included: the document tells formats apart by a hash
        // that covers the name but not the bytes, so pictures alike but for their words or
        // data would be compared with one another. All names share the placeholder image.
        m_undecodable.insert(digest);
        QCryptographicHash key(QCryptographicHash::Sha1);
        key.addData(p.words);
        key.addData(QByteArrayView("\0", 1));
        key.addData(p.data);
        const QByteArray id = key.result().toHex().left(24);
        name = QStringLiteral("corvina-rtf-picture:") + QString::fromLatin1(id);
        if (!m_placeholders.contains(id)) {
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), m_placeholder);
            m_placeholders.insert(id);
        }
        fmt.setProperty(TextFormats::RtfPictureWordsProperty, p.words);
        fmt.setProperty(TextFormats::RtfPictureDataProperty, p.data);
    }
    fmt.setName(name);
    fmt.setWidth(w);
    fmt.setHeight(h);
    if (!p.objectFile.isEmpty())
        fmt.setProperty(TextFormats::ObjectFileProperty, p.objectFile);
    return fmt;
}
