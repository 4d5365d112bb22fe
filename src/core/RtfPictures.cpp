#include "core/RtfPictures.h"

#include "core/HexDigits.h"
#include "core/RtfKeywords.h"

#include <utility>

using enum RtfKeywords::Kw;

namespace {

constexpr qsizetype MaxWordBytes = 1024; // of the words kept with a picture

} // namespace

void RtfPictures::startPicture(bool inShape)
{
    m_pict = RtfPicture();
    m_nibble = -1;
    m_pict.inShape = inShape;
    m_pict.objectFile = m_objectFile;
    m_objectFile.clear();
    m_pict.source = std::exchange(m_source, QByteArray());
}

void RtfPictures::pictWord(int kw, const RtfToken &t)
{
    // Kept as read, for pictures that can only be written back as they came.
    if (m_pict.words.size() < MaxWordBytes) {
        m_pict.words += '\\';
        m_pict.words.append(t.word.data(), qsizetype(t.word.size()));
        if (t.hasParam)
            m_pict.words += QByteArray::number(t.param);
    }
    const int v = t.paramIn(0, 1000000);
    switch (kw) {
    case k_pngblip: m_pict.kind = RtfPicture::Png; break;
    case k_jpegblip: m_pict.kind = RtfPicture::Jpeg; break;
    case k_wmetafile: m_pict.kind = RtfPicture::Wmf; break;
    case k_emfblip: m_pict.kind = RtfPicture::Emf; break;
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
    for (qsizetype i = 0; i < n; ++i) {
        const int d = hexDigitValue(p[i]);
        if (d < 0)
            continue;
        if (m_nibble < 0) {
            m_nibble = d;
        } else {
            m_pict.data.append(char(m_nibble * 16 + d));
            m_nibble = -1;
        }
    }
}

void RtfPictures::binary(const char *p, qsizetype n)
{
    m_pict.data.append(p, n);
    m_nibble = -1;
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
    if (m_inSource) {
        QByteArray &target = ofPicture ? m_pict.source : m_source;
        for (qsizetype i = 0; i < n; ++i) {
            const int d = hexDigitValue(chars[i].unicode());
            if (d < 0)
                continue;
            if (m_sourceNibble < 0) {
                m_sourceNibble = d;
            } else {
                target.append(char(m_sourceNibble * 16 + d));
                m_sourceNibble = -1;
            }
        }
        return;
    }
    QString &target = ofPicture ? m_pict.objectFile : m_objectFile;
    if (target.size() < 4096)
        target.append(chars, n);
}

RtfPicture RtfPictures::finish()
{
    RtfPicture p = std::move(m_pict);
    m_pict = RtfPicture();
    if (p.inShape) {
        m_shapeHasPicture = true;
        p.shapeWidth = m_shapeWidth;
        p.shapeHeight = m_shapeHeight;
    }
    m_nibble = -1;
    return p;
}
