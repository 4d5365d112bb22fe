#include "core/RtfImages.h"

#include "core/KeptPicture.h"
#include "core/MetafileRenderer.h"
#include "core/RtfPictureSize.h"
#include "core/TextFormats.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace {

constexpr int MaxImageSide = 4000; // pixels, for the displayed size of a picture

// Decoding may cost this many pixels per byte of picture data: photographs need a few,
// drawings a few dozen. Beyond that a file draws on one allowance for the whole document,
// so a small file with a big simple picture still shows it, and memory stays proportional
// to the file.
constexpr qint64 PixelsPerByte = 64;
constexpr qint64 SharedPixels = 16 * 1024 * 1024;

// Metafiles that cannot be drawn show a labelled box each, up to this many in a file; the rest
// share one grey box.
constexpr int MaxLabelledPlaceholders = 64;
constexpr double MaxDrawnSide = 2000; // pixels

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

QImage RtfImages::renderMetafile(const RtfPicture &p, double w, double h)
{
    // Drawn at the size shown, within what the metafile's bytes pay for and at most
    // MaxDrawnSide across; a bigger picture is shown scaled up.
    const qint64 wanted = qint64(qMax(1.0, w)) * qint64(qMax(1.0, h));
    const qint64 allowed = PixelsPerByte * p.data.size() + m_freePixels;
    const double shrink = qMin(wanted > allowed ? std::sqrt(double(allowed) / double(wanted)) : 1.0,
                               MaxDrawnSide / qMax(1.0, qMax(w, h)));
    const QSize pixels(qMax(1, int(w * shrink)), qMax(1, int(h * shrink)));
    const MetafileRenderer::Kind kind = p.kind == RtfPicture::Wmf ? MetafileRenderer::Wmf : MetafileRenderer::Emf;
    QImage img = MetafileRenderer::render(p.data, kind, pixels);
    if (img.isNull() && m_labelledPlaceholders < MaxLabelledPlaceholders) {
        // A box the size of the picture that says what it is; drawn small, shown scaled.
        ++m_labelledPlaceholders;
        const double fit = qMin(1.0, 240.0 / qMax(w, h));
        img = MetafileRenderer::placeholder(QSize(qMax(1, int(w * fit)), qMax(1, int(h * fit))),
                                            QLatin1String(kind == MetafileRenderer::Wmf ? "WMF" : "EMF"),
                                            QSizeF(p.picw / 100.0, p.pich / 100.0));
    }
    const qint64 excess = qint64(img.width()) * img.height() - PixelsPerByte * p.data.size();
    if (excess > 0)
        m_freePixels = qMax<qint64>(0, m_freePixels - excess);
    return img;
}

QTextImageFormat RtfImages::format(const RtfPicture &p)
{
    const bool metafile = p.kind == RtfPicture::Wmf || p.kind == RtfPicture::Emf;
    // The GIF a picture was drawn from, kept by the writer beside the PNG it wrote for others.
    const bool fromSource = !metafile && KeptPicture::sniff(p.source) == KeptPicture::Gif;
    const QByteArray &bytes = fromSource ? p.source : p.data;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(24);
    QString name;
    QSize natural;
    if (!metafile && !bytes.isEmpty()) {
        auto known = m_decoded.constFind(digest);
        if (known == m_decoded.constEnd() && !m_undecodable.contains(digest)) {
            const QImage img = decode(bytes);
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
    } else if (metafile) {
        w = p.picw * 96.0 / 2540.0; // metafile extents are in 0.01 mm
        h = p.pich * 96.0 / 2540.0;
    } else {
        w = p.picw;
        h = p.pich;
    }
    // The size words to write back while the shown size stays as read.
    const RtfPictureSize sizeWords{p.picw > 0 ? p.picw : natural.width(), p.pich > 0 ? p.pich : natural.height(),
                                   TextFormats::docToTwips(w), TextFormats::docToTwips(h), p.scalex, p.scaley};
    w = w * p.scalex / 100.0;
    h = h * p.scaley / 100.0;
    if (w < 1 || h < 1)
        w = h = 32;
    w = qMin<double>(w, MaxImageSide);
    h = qMin<double>(h, MaxImageSide);

    QTextImageFormat fmt;
    if (!name.isEmpty()) {
        // Kept as read, so saving writes the same file (a JPEG stays a JPEG).
        const KeptPicture::Kind kind = KeptPicture::sniff(bytes);
        if (kind == KeptPicture::Jpeg || kind == KeptPicture::Png || kind == KeptPicture::Gif) {
            KeptPicture::keep(fmt, bytes, kind);
            fmt.setProperty(TextFormats::PictureSizeWordsProperty, sizeWords.words());
        }
    } else {
        // One name per picture, words included: the document tells formats apart by a hash
        // that covers the name but not the bytes, so pictures alike but for their words or
        // data would be compared with one another.
        m_undecodable.insert(digest);
        QCryptographicHash key(QCryptographicHash::Sha1);
        key.addData(p.words);
        key.addData(QByteArrayView("\0", 1));
        key.addData(p.data);
        const QByteArray id = key.result().toHex().left(24);
        name = QStringLiteral("corvina-rtf-picture:") + QString::fromLatin1(id);
        if (!m_placeholders.contains(id)) {
            // Metafiles are drawn; what cannot be drawn shares the grey box.
            QImage shown = metafile && !p.data.isEmpty() ? renderMetafile(p, w, h) : QImage();
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), shown.isNull() ? m_placeholder : shown);
            m_placeholders.insert(id);
        }
        // Written back as it came.
        fmt.setProperty(TextFormats::RtfPictureWordsProperty, p.words);
        fmt.setProperty(TextFormats::RtfPictureDataProperty, p.data);
        if (metafile)
            fmt.setProperty(TextFormats::PictureKindProperty,
                            int(p.kind == RtfPicture::Wmf ? KeptPicture::Wmf : KeptPicture::Emf));
    }
    fmt.setName(name);
    fmt.setWidth(w);
    fmt.setHeight(h);
    if (!p.objectFile.isEmpty())
        fmt.setProperty(TextFormats::ObjectFileProperty, p.objectFile);
    return fmt;
}
