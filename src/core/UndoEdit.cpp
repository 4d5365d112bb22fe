#include "core/UndoEdit.h"

QString UndoEdit::applyTo(const QString &current) const
{
    const int from = snap(current, start);
    const int to = snap(current, from + qMax(0, length));
    return current.left(from) + crlf(text) + current.mid(to);
}

int UndoEdit::snap(const QString &text, int pos)
{
    pos = qBound(0, pos, int(text.size()));
    if (pos > 0 && pos < text.size() && text[pos - 1] == u'\r' && text[pos] == u'\n')
        --pos;
    return pos;
}

QString UndoEdit::crlf(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}
