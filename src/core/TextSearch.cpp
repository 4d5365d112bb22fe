#include "core/TextSearch.h"

namespace TextSearch {

static bool isWordChar(QChar c) { return c.isLetterOrNumber(); }

static Qt::CaseSensitivity sensitivity(const SearchOptions &o)
{
    return o.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

static bool wholeWordAt(QStringView text, qsizetype pos, qsizetype len)
{
    const qsizetype end = pos + len;
    return (pos == 0 || !isWordChar(text[pos - 1])) && (end == text.size() || !isWordChar(text[end]));
}

bool matchesAt(QStringView text, qsizetype pos, QStringView what, const SearchOptions &options)
{
    if (what.isEmpty() || pos < 0 || pos + what.size() > text.size())
        return false;
    if (text.mid(pos, what.size()).compare(what, sensitivity(options)) != 0)
        return false;
    return !options.wholeWord || wholeWordAt(text, pos, what.size());
}

// Finds where `what` occurs, left to right. Ignoring case, the candidates are the places of
// the first character's two case forms, which a vectorised character search finds; each form's
// next place is kept, so a run of searches reads the text once. A first character with other
// forms (a Kelvin sign for k) takes the general search.
class Occurrences {
public:
    Occurrences(QStringView text, QStringView what, Qt::CaseSensitivity cs) : m_text(text), m_what(what), m_cs(cs)
    {
        const QChar first = what.front();
        m_lower = first.toLower();
        m_upper = first.toUpper();
        m_general = cs == Qt::CaseSensitive || m_lower == m_upper || first.unicode() > 0x7f || m_lower == u'k'
                    || m_lower == u's';
    }

    qsizetype next(qsizetype from)
    {
        if (m_general)
            return m_text.indexOf(m_what, from, m_cs);
        const QStringView rest = m_what.mid(1);
        while (true) {
            if (m_nextLower != -1 && m_nextLower < from)
                m_nextLower = m_text.indexOf(m_lower, from);
            if (m_nextUpper != -1 && m_nextUpper < from)
                m_nextUpper = m_text.indexOf(m_upper, from);
            if (m_nextLower < 0 && m_nextUpper < 0)
                return -1;
            const qsizetype at = m_nextUpper < 0 || (m_nextLower >= 0 && m_nextLower < m_nextUpper) ? m_nextLower
                                                                                                   : m_nextUpper;
            if (at + m_what.size() <= m_text.size() && m_text.mid(at + 1, rest.size()).compare(rest, m_cs) == 0)
                return at;
            from = at + 1;
        }
    }

private:
    QStringView m_text, m_what;
    Qt::CaseSensitivity m_cs;
    QChar m_lower, m_upper;
    bool m_general = true;
    qsizetype m_nextLower = -2, m_nextUpper = -2;  // -2: not looked for yet, -1: none left
};

static qsizetype forward(Occurrences &occurrences, QStringView text, QStringView what, qsizetype from,
                         bool wholeWord)
{
    while (from <= text.size()) {
        const qsizetype at = occurrences.next(from);
        if (at < 0 || !wholeWord || wholeWordAt(text, at, what.size()))
            return at;
        from = at + 1;
    }
    return -1;
}

qsizetype indexIn(QStringView text, QStringView what, qsizetype from, const SearchOptions &options)
{
    if (what.isEmpty() || from < 0)
        return -1;
    const Qt::CaseSensitivity cs = sensitivity(options);
    if (options.up) {
        qsizetype at = qMin(from, text.size()) - what.size();
        while (at >= 0) {
            at = text.lastIndexOf(what, at, cs);
            if (at < 0 || !options.wholeWord || wholeWordAt(text, at, what.size()))
                return at;
            --at;
        }
        return -1;
    }
    Occurrences occurrences(text, what, cs);
    return forward(occurrences, text, what, from, options.wholeWord);
}

QList<qsizetype> matches(QStringView text, QStringView what, const SearchOptions &options)
{
    QList<qsizetype> out;
    if (what.isEmpty())
        return out;
    Occurrences occurrences(text, what, sensitivity(options));
    for (qsizetype at = forward(occurrences, text, what, 0, options.wholeWord); at >= 0;
         at = forward(occurrences, text, what, at + what.size(), options.wholeWord))
        out.append(at);
    return out;
}

Hit findWrapping(const std::function<int(int from)> &find, int selStart, int selEnd, int textLength,
                 const SearchOptions &options)
{
    Hit hit;
    hit.position = find(options.up ? selStart : selEnd);
    if (hit.position >= 0)
        return hit;
    hit.position = find(options.up ? textLength : 0);
    hit.wrapped = hit.position >= 0;
    return hit;
}

} // namespace TextSearch
