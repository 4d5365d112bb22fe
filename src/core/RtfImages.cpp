#include "core/RtfImages.h"

#include "core/TextFormats.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int MaxImageSide = 4000; // pixels, for the displayed size of a picture

} // namespace

QTextImageFormat RtfImages::format(const RtfPicture &p)
{
    QString name;
    QSize natural;
    if (p.kind != RtfPicture::Wmf && p.kind != RtfPicture::Emf && !p.data.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(p.data, QCryptographicHash::Sha1).toHex().left(24);
        const auto known = m_imageNames.constFind(digest);
        if (known != m_imageNames.constEnd()) {
            name = *known;
        } else {
            QImage img;
            if (img.loadFromData(p.data) && !img.isNull()) {
                name = QStringLiteral("corvina-rtf-image:") + QString::fromLatin1(digest);
                m_doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
                m_imageNames.insert(digest, name);
            }
        }
        if (!name.isEmpty())
            natural = m_doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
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

    if (name.isEmpty()) {
        // A box the size of what could not be shown (metafiles, damaged data).
        const int iw = qMax(1, qRound(w)), ih = qMax(1, qRound(h));
        name = QStringLiteral("corvina-rtf-placeholder:%1x%2").arg(iw).arg(ih);
        if (!m_doc->resource(QTextDocument::ImageResource, QUrl(name)).isValid()) {
            QImage box(iw, ih, QImage::Format_RGB32);
            box.fill(QColor(0xE0, 0xE0, 0xE0));
            for (int x = 0; x < iw; ++x) {
                box.setPixel(x, 0, 0xFF808080);
                box.setPixel(x, ih - 1, 0xFF808080);
            }
            for (int y = 0; y < ih; ++y) {
                box.setPixel(0, y, 0xFF808080);
                box.setPixel(iw - 1, y, 0xFF808080);
            }
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), box);
        }
    }

    QTextImageFormat fmt;
    fmt.setName(name);
    fmt.setWidth(w);
    fmt.setHeight(h);
    if (!p.objectFile.isEmpty())
        fmt.setProperty(TextFormats::ObjectFileProperty, p.objectFile);
    return fmt;
}
