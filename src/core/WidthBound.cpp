#include "core/WidthBound.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace {

bool spacingIsPlain(const QTextCharFormat &f)
{
    if (f.hasProperty(QTextFormat::FontLetterSpacing)) {
        const double plain = f.fontLetterSpacingType() == QFont::PercentageSpacing ? 100.0 : 0.0;
        if (f.fontLetterSpacing() != plain)
            return false;
    }
    return !(f.hasProperty(QTextFormat::FontWordSpacing) && f.fontWordSpacing() != 0)
           && f.fontCapitalization() == QFont::MixedCase;
}

} // namespace

void WidthBound::setPaintDevice(const QPaintDevice *device)
{
    if (device != m_device) {
        m_device = device;
        clear();
    }
}

double WidthBound::lineHeightOf(const QFont &font) const
{
    const QFontMetricsF fm(font, m_device);
    return std::ceil(fm.ascent() + fm.descent() + qMax(0.0, fm.leading()));
}

double WidthBound::averageAdvanceOf(const QFont &font) const
{
    return QFontMetricsF(font, m_device).averageCharWidth();
}

WidthBound::Table &WidthBound::tableFor(int formatIndex, const QTextCharFormat &format)
{
    auto &slot = m_tables[formatIndex];
    if (slot)
        return *slot;
    if (format.objectType() != QTextFormat::NoObject || !spacingIsPlain(format)) {
        slot = std::make_shared<Table>(); // not usable
        return *slot;
    }
    const QFont font = m_device ? QFont(format.font(), m_device) : format.font();
    std::shared_ptr<Table> &shared = m_byFont[font.key()];
    if (!shared) {
        shared = std::make_shared<Table>();
        fill(*shared, format);
    }
    slot = shared;
    return *slot;
}

WidthBound::Table &WidthBound::tableFor(const QTextFragment &fragment)
{
    return tableFor(fragment.charFormatIndex(), fragment.charFormat());
}

void WidthBound::fill(Table &t, const QTextCharFormat &fmt) const
{
    t.usable = fmt.objectType() == QTextFormat::NoObject && spacingIsPlain(fmt);
    if (!t.usable)
        return;
    t.font = m_device ? QFont(fmt.font(), m_device) : fmt.font();
    const QFontMetricsF fm(t.font, m_device);
    for (int c = 0; c < 256; ++c)
        t.latin[size_t(c)] = float(fm.horizontalAdvance(QChar(c)));
    t.lineHeight = std::ceil(fm.ascent() + fm.descent() + qMax(0.0, fm.leading()));
}

float WidthBound::otherAdvance(Table &t, QChar c) const
{
    auto found = t.other.constFind(c.unicode());
    if (found == t.other.cend())
        found = t.other.insert(c.unicode(), float(QFontMetricsF(t.font, m_device).horizontalAdvance(c)));
    return *found;
}

bool WidthBound::prepareUniform(const QTextDocument *doc)
{
    m_uniform.reset();
    QFont font;
    bool first = true;
    QTextCharFormat sample;
    for (const QTextFormat &f : doc->allFormats()) {
        if (!f.isCharFormat())
            continue;
        const QTextCharFormat cf = f.toCharFormat();
        if (cf.objectType() != QTextFormat::NoObject || !spacingIsPlain(cf))
            return false;
        const QFont own = m_device ? QFont(cf.font(), m_device) : cf.font();
        if (first) {
            font = own;
            sample = cf;
            first = false;
        } else if (!(own == font)) {
            return false;
        }
    }
    if (first)
        return false;
    m_uniform = std::make_unique<Table>();
    fill(*m_uniform, sample);
    return m_uniform->usable;
}

double WidthBound::uniformAdvance(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 256)
        return u == u'\t' ? -1 : m_uniform->latin[u];
    if (c.isSurrogate() || u == QChar::ObjectReplacementCharacter)
        return -1;
    return otherAdvance(*m_uniform, c);
}

std::optional<WidthBound::Measure> WidthBound::measure(const QTextBlock &block)
{
    Measure m;
    double piece = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        Table &t = tableFor(f);
        if (!t.usable)
            return std::nullopt;
        m.lineHeight = qMax(m.lineHeight, t.lineHeight);
        const QString s = f.text();
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u < 256) {
                if (u == u'\t')
                    return std::nullopt;
                piece += t.latin[u];
            } else if (u == QChar::LineSeparator) {
                m.widest = qMax(m.widest, piece);
                piece = 0;
                ++m.pieces;
            } else if (c.isSurrogate() || u == QChar::ObjectReplacementCharacter) {
                return std::nullopt;
            } else {
                piece += otherAdvance(t, c);
            }
        }
    }
    if (block.length() == 1) {
        // An empty paragraph is as tall as the font of its paragraph mark.
        const Table &t = tableFor(block.charFormatIndex(), block.charFormat());
        if (!t.usable)
            return std::nullopt;
        m.lineHeight = t.lineHeight;
    }
    m.widest = qMax(m.widest, piece);
    // Room for kerning, hinting and rounding.
    m.widest = m.widest * 1.02 + 2;
    return m;
}

// Adds up a run of Latin-1 characters, the common case by far, in a register of its own.
static const QChar *sumLatin(const QChar *p, const QChar *stop, const float *latin, double *piece)
{
    double sum = *piece;
    for (char16_t u; p < stop && (u = p->unicode()) < 256 && u != u'\t'; ++p)
        sum += latin[u];
    *piece = sum;
    return p;
}

void WidthBound::measureRun(const QTextDocument *doc, QTextBlock b, int to, bool toEnd, const Each &each)
{
    Measure m;
    m.lineHeight = uniformLineHeight();
    double piece = 0;
    bool known = true;
    auto finish = [&] {
        m.widest = qMax(m.widest, piece) * 1.02 + 2;
        each(b, known ? std::optional<Measure>(m) : std::nullopt);
        b = b.next();
        m.widest = 0;
        m.pieces = 1;
        piece = 0;
        known = true;
    };
    // The document's text in one piece: reading it slice by slice through cursors walks the
    // fragment tree for every slice and costs more than the copy.
    const QString whole = doc->toRawText();
    const QChar *p = whole.constData() + b.position();
    const QChar *const stop = whole.constData() + qMin(qsizetype(to), whole.size());
    const float *latin = m_uniform->latin.data();
    // The block is checked at paragraph ends only: a check per character costs more than
    // the sum.
    bool more = b.isValid();
    for (; p < stop && more; ++p) {
        p = sumLatin(p, stop, latin, &piece);
        if (p == stop)
            break;
        const QChar ch = *p;
        if (ch == QChar::ParagraphSeparator) {
            finish();
            more = b.isValid();
        } else if (ch == QChar::LineSeparator) {
            m.widest = qMax(m.widest, piece);
            piece = 0;
            ++m.pieces;
        } else if (known) {
            const double w = uniformAdvance(ch);
            if (w < 0)
                known = false;
            else
                piece += w;
        }
    }
    if (toEnd && b.isValid())
        finish();
}
