#include "core/HyperlinkScanner.h"

#include <algorithm>

namespace {

const QStringView kPrefixes[] = {u"http:", u"www.", u"mailto:"};

// Reads characters through a TextSource, fetching a new stretch only when a position leaves
// the current one.
class Reader {
public:
    explicit Reader(const TextSource &src) : m_src(src) {}
    qsizetype length() const { return m_src.length(); }
    QChar at(qsizetype pos)
    {
        if (!m_valid || pos < m_cur.start || pos >= m_cur.start + m_cur.text.size()) {
            m_cur = m_src.stretchAt(pos);
            m_valid = true;
        }
        return m_cur.text[pos - m_cur.start];
    }
    bool startsWith(qsizetype pos, QStringView prefix)
    {
        if (pos + prefix.size() > length())
            return false;
        for (qsizetype i = 0; i < prefix.size(); ++i)
            if (at(pos + i) != prefix[i])
                return false;
        return true;
    }
    QString mid(qsizetype from, qsizetype to)
    {
        QString out;
        out.reserve(to - from);
        for (qsizetype i = from; i < to; ++i)
            out += at(i);
        return out;
    }

private:
    const TextSource &m_src;
    TextSource::Stretch m_cur;
    bool m_valid = false;
};

inline bool isBreak(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }
inline bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool HyperlinkScanner::looksLikeLink(QStringView word)
{
    for (QStringView p : kPrefixes)
        if (word.startsWith(p))
            return true;
    return word.contains(u'@');
}

std::optional<HyperlinkScanner::Range> HyperlinkScanner::finishedWord(const TextSource &text,
                                                                      qsizetype caret, int keyCode)
{
    if (keyCode != KeySpace && keyCode != KeyEnter)
        return std::nullopt;
    Reader r(text);
    if (caret < 2 || caret > r.length())
        return std::nullopt;
    // Back from the character before the one just typed; a CR does not stop the walk.
    bool at = false;
    qsizetype i = caret - 2;
    for (; i >= 0; --i) {
        const QChar c = r.at(i);
        if (c == u' ' || c == u'\n')
            break;
        if (c == u'@')
            at = true;
    }
    const qsizetype start = i + 1;
    const qsizetype length = caret - 1 - start;
    if (length <= 0)
        return std::nullopt;
    bool qualifies = at;
    for (QStringView p : kPrefixes)
        qualifies = qualifies || r.startsWith(start, p);
    if (!qualifies)
        return std::nullopt;
    return Range{start, length};
}

QString HyperlinkScanner::wordAt(const TextSource &text, qsizetype pos)
{
    Reader r(text);
    const qsizetype n = r.length();
    pos = qMin(pos, n);
    if (pos <= 0)
        return {};
    if (pos < n && r.at(pos) == u'\r')
        return {};
    qsizetype left = pos - 1;
    while (left >= 0 && !isBreak(r.at(left)))
        --left;
    const qsizetype start = left + 1;
    // The right walk lets an LF through: a line's first word is found from any of its characters.
    qsizetype end = pos - 1;
    while (end < n) {
        const QChar c = r.at(end);
        if (c == u' ' || c == u'\r')
            break;
        ++end;
    }
    if (end <= start)
        return {};
    return r.mid(start, end);
}

QString HyperlinkScanner::addressToOpen(QStringView word)
{
    if (word.startsWith(u"http:") || word.startsWith(u"mailto:"))
        return word.toString();
    if (word.startsWith(u"www."))
        return QStringLiteral("http://") + word.toString();
    if (word.contains(u'@'))
        return QStringLiteral("mailto:") + word.toString();
    return {};
}

QList<HyperlinkScanner::Range> HyperlinkScanner::highlightLinks(QStringView text, QStringView prefix)
{
    QList<Range> out;
    if (prefix.isEmpty())
        return out;
    for (qsizetype a = text.indexOf(prefix); a >= 0; a = text.indexOf(prefix, a + 1)) {
        if (a > 0 && !isBreak(text[a - 1]))
            continue;
        qsizetype end = a + prefix.size();
        while (end < text.size() && !isBreak(text[end]))
            ++end;
        out.append({a, end - a});
    }
    return out;
}

QList<HyperlinkScanner::Range> HyperlinkScanner::formatMailAddress(QStringView text)
{
    QList<Range> out;
    const qsizetype n = text.size();
    for (qsizetype a = text.indexOf(u'@'); a >= 0; a = text.indexOf(u'@', a + 1)) {
        qsizetype left = a - 1;
        while (left >= 0 && !isBreak(text[left]))
            --left;
        const qsizetype start = left + 1;
        bool dotPassed = false;
        qsizetype end = a;
        for (; end < n; ++end) {
            const QChar c = text[end];
            if (isBreak(c) || (dotPassed && !isAsciiLetter(c)))
                break;
            if (c == u'.')
                dotPassed = true;
        }
        const QStringView address = text.sliced(start, end - start);
        QString cleaned = address.toString();
        cleaned.remove(u'<').remove(u'>');
        // Only brackets around the address can be left out; inner ones leave nothing to mark.
        const qsizetype at = cleaned.isEmpty() ? -1 : address.indexOf(cleaned);
        if (at >= 0)
            out.append({start + at, cleaned.size()});
    }
    std::sort(out.begin(), out.end(), [](const Range &x, const Range &y) {
        return x.start != y.start ? x.start < y.start : x.length < y.length;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QList<HyperlinkScanner::Range> HyperlinkScanner::creationLinks(QStringView text)
{
    QList<Range> out = formatMailAddress(text);
    for (QStringView p : {QStringView(u"www."), QStringView(u"http:"), QStringView(u"mailto:")})
        out += highlightLinks(text, p);
    return out;
}
