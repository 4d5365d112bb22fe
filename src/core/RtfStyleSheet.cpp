/*
 * Gathers each stylesheet entry's style number, outline level, kind and name from word() and
 * text(). On endEntry() it records paragraph styles that resolve to a heading level 0 to 8 in
 * styleOutline, then resets for the next entry.
 */
#include "core/RtfStyleSheet.h"

#include "core/RtfKeywords.h"

#include <climits>

using enum RtfKeywords::Kw;

namespace {
constexpr qsizetype MaxName = 256;
constexpr int MaxStyles = 4096;
} // namespace

void RtfStyleSheet::word(int kw, const RtfToken &t)
{
    switch (kw) {
    case k_s: m_style = t.paramIn(0, INT_MAX); break;
    case k_outlinelevel: m_outline = t.paramIn(0, 9); break;
    default:
        // Character, section and table styles (\cs \ds \ts) are no headings.
        if (kw == RtfKeywords::k_unknown && (t.word == "cs" || t.word == "ds" || t.word == "ts"))
            m_paragraphStyle = false;
        break;
    }
}

void RtfStyleSheet::text(const QChar *chars, qsizetype n)
{
    // Text stops being taken once the name holds MaxName characters, so a long name stays bounded.
    if (m_name.size() < MaxName)
        m_name.append(chars, qMin(n, MaxName));
}

void RtfStyleSheet::endEntry()
{
    int outline = m_outline;
    if (outline < 0) {
        QString name = m_name.trimmed();
        if (name.endsWith(';'))
            name.chop(1);
        static const QLatin1String heading("heading ");
        if (name.startsWith(heading, Qt::CaseInsensitive)) {
            bool ok = false;
            // For example, " heading 2;" is trimmed, loses its ';', leaves "2" after the prefix
            // and gives outline 1.
            const int n = name.mid(heading.size()).trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= 9)
                outline = n - 1;
        }
    }
    // Character, section and table styles, levels outside 0 to 8, and entries past MaxStyles are
    // not recorded.
    if (m_paragraphStyle && outline >= 0 && outline < 9 && m_tables->styleOutline.size() < MaxStyles)
        m_tables->styleOutline.insert(m_style, outline);
    m_style = 0;
    m_outline = -1;
    m_paragraphStyle = true;
    m_name.clear();
}
