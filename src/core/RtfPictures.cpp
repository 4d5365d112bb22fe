#include "core/RtfPictures.h"

#include "core/HexDigits.h"
#include "core/RtfKeywords.h"
#include "core/TextFormats.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

using enum RtfKeywords::Kw;

namespace {

constexpr int MaxImageSide = 4000; // pixels, for the displayed size of a picture

} // namespace

void RtfPictures::startPicture(bool inShape)
{
    m_pict = Picture();
    m_pict.inShape = inShape;
    m_pict.objectFile = m_objectFile;
    m_objectFile.clear();
}

void RtfPictures::pictWord(int kw, const RtfToken &t)
{
    const int v = t.paramIn(0, 1000000);
    switch (kw) {
    case k_pngblip: m_pict.kind = Picture::Png; break;
    case k_jpegblip: m_pict.kind = Picture::Jpeg; break;
    case k_wmetafile: m_pict.kind = Picture::Wmf; break;
    case k_emfblip: m_pict.kind = Picture::Emf; break;
    case k_picw: m_pict.picw = v; break;
    case k_pich: m_pict.pich = v; break;
    case k_picwgoal: m_pict.goalw = v; break;
    case k_pichgoal: m_pict.goalh = v; break;
    case k_picscalex: m_pict.scalex = t.paramIn(1, 10000); break;
    case k_picscaley: m_pict.scaley = t.paramIn(1, 10000); break;
    default: break;
    }
}

void RtfPictures::hexText(const char *p, qsizetype n)
{
    Picture &pic = m_pict;
    for (qsizetype i = 0; i < n; ++i) {
        const int d = hexDigitValue(p[i]);
        if (d < 0)
            continue;
        if (pic.nibble < 0) {
            pic.nibble = d;
        } else {
            pic.data.append(char(pic.nibble * 16 + d));
            pic.nibble = -1;
        }
    }
}

void RtfPictures::binary(const char *p, qsizetype n)
{
    m_pict.data.append(p, n);
    m_pict.nibble = -1;
}

void RtfPictures::startShape()
{
    m_shapeHasPicture = false;
    m_shapeWidth = m_shapeHeight = m_shapeLeft = m_shapeTop = 0;
}

void RtfPictures::shapeWord(int kw, const RtfToken &t)
{
    const int v = t.paramIn(-10000000, 10000000);
    switch (kw) {
    case k_shpleft: m_shapeLeft = v; break;
    case k_shptop: m_shapeTop = v; break;
    case k_shpright: m_shapeWidth = v - m_shapeLeft; break;
    case k_shpbottom: m_shapeHeight = v - m_shapeTop; break;
    default: break;
    }
}

void RtfPictures::shapeNameText(const QChar *chars, qsizetype n)
{
    if (m_shapeProperty.size() < 64)
        m_shapeProperty.append(chars, qMin<qsizetype>(n, 64));
}

void RtfPictures::objectFileText(bool ofPicture, const QChar *chars, qsizetype n)
{
    QString &target = ofPicture ? m_pict.objectFile : m_objectFile;
    if (target.size() < 4096)
        target.append(chars, n);
}

QTextImageFormat RtfPictures::finish()
{
    Picture p = std::move(m_pict);
    m_pict = Picture();
    if (p.inShape)
        m_shapeHasPicture = true;

    QString name;
    QSize natural;
    if (p.kind != Picture::Wmf && p.kind != Picture::Emf && !p.data.isEmpty()) {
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
    } else if (p.inShape && m_shapeWidth > 0 && m_shapeHeight > 0) {
        w = TextFormats::twipsToDoc(m_shapeWidth);
        h = TextFormats::twipsToDoc(m_shapeHeight);
    } else if (!name.isEmpty()) {
        w = natural.width();
        h = natural.height();
    } else if (p.kind == Picture::Wmf || p.kind == Picture::Emf) {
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
