#include "core/WidthBound.h"

#include <QFontMetricsF>
#include <QTextBlock>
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

WidthBound::Table &WidthBound::tableFor(const QTextFragment &fragment)
{
    auto &slot = m_tables[fragment.charFormatIndex()];
    if (slot)
        return *slot;
    slot = std::make_unique<Table>();
    Table &t = *slot;
    const QTextCharFormat fmt = fragment.charFormat();
    t.usable = fmt.objectType() == QTextFormat::NoObject && spacingIsPlain(fmt);
    if (!t.usable)
        return t;
    t.font = m_device ? QFont(fmt.font(), m_device) : fmt.font();
    const QFontMetricsF fm(t.font, m_device);
    for (int c = 0; c < 256; ++c)
        t.latin[size_t(c)] = float(fm.horizontalAdvance(QChar(c)));
    t.lineHeight = std::ceil(fm.ascent() + fm.descent() + qMax(0.0, fm.leading()));
    return t;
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
                auto found = t.other.constFind(u);
                if (found == t.other.cend())
                    found = t.other.insert(u, float(QFontMetricsF(t.font, m_device).horizontalAdvance(c)));
                piece += *found;
            }
        }
    }
    m.widest = qMax(m.widest, piece);
    // Room for kerning, hinting and rounding.
    m.widest = m.widest * 1.02 + 2;
    return m;
}
