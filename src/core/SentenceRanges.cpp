#include "core/SentenceRanges.h"

namespace SentenceRanges {

static bool isLineEnd(QChar c) { return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }
static bool isCloser(QChar c) { return c == '"' || c == '\'' || c == ')' || c == ']' || c == QChar(0x201D) || c == QChar(0x2019); }

QList<Range> split(const QString &text, int from, int to)
{
    QList<Range> out;
    from = qBound(0, from, int(text.size()));
    to = qBound(from, to, int(text.size()));
    auto add = [&](int s, int e) {
        while (s < e && text[s].isSpace())
            ++s;
        while (e > s && text[e - 1].isSpace())
            --e;
        for (int i = s; i < e; ++i)
            if (text[i].isLetterOrNumber()) {
                out.append({s, e - s});
                return;
            }
    };
    int start = from;
    for (int i = from; i < to; ++i) {
        const QChar c = text[i];
        if (isLineEnd(c)) {
            add(start, i);
            start = i + 1;
        } else if (c == '.' || c == '!' || c == '?') {
            int e = i + 1;
            while (e < to && (text[e] == '.' || text[e] == '!' || text[e] == '?' || isCloser(text[e])))
                ++e;
            if (e == to || text[e].isSpace()) {
                add(start, e);
                start = e;
            }
            i = e - 1;
        }
    }
    add(start, to);
    return out;
}

} // namespace SentenceRanges
