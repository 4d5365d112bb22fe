#pragma once
#include <QString>

// The undo and redo arithmetic over whole texts, written out step by step as the product
// describes it, with its own model of the editor's selection. Tests hold the history against it:
// wherever this arithmetic gives the text of the entry a step goes to, the history must give
// the same text, caret and selection.
namespace HistoryModel {

struct Entry {
    QString text;
    int selStart = 0;
    int textLen() const { return int(text.size()); }
};

struct Editor {
    QString text;
    int selStart = 0;
    int selLength = 0;

    // A position between CR and LF reads as the end of its line; outside the text, its ends.
    int snap(int pos) const
    {
        pos = qBound(0, pos, int(text.size()));
        if (pos > 0 && pos < text.size() && text[pos - 1] == u'\r' && text[pos] == u'\n')
            --pos;
        return pos;
    }
    void setSelStart(int pos)
    {
        selStart = snap(pos);
        selLength = 0;
    }
    void setSelLength(int length) { selLength = snap(selStart + qMax(0, length)) - selStart; }
    void setSelText(const QString &s)
    {
        QString t = s;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        text = text.left(selStart) + t + text.mid(selStart + selLength);
        selStart += int(t.size());
        selLength = 0;
    }
};

// The d characters of the longer text (textB when equal) from the 1-based position start - d.
inline QString change(const QString &textA, const QString &textB, int start)
{
    const QString &longer = textB.size() >= textA.size() ? textB : textA;
    const int d = int(qAbs(textB.size() - textA.size()));
    if (d == 0)
        return QString();
    return longer.mid(qMax(0, start - 1 - d), d);
}

inline void placeAfter(Editor &ed, int pos, const QString &s)
{
    ed.setSelStart(pos);
    if (s == QLatin1String("\r\n") || s.size() <= 1)
        ed.setSelStart(pos + int(s.size()));
    else
        ed.setSelLength(int(s.size()));
}

// Positions below the text's start (left open by the description) are taken as 0.
inline void undo(Editor &ed, const Entry &p, const Entry &n)
{
    if (p.textLen() < n.textLen()) {
        const int d = n.textLen() - p.textLen();
        ed.setSelStart(qMax(0, n.selStart - d));
        ed.setSelLength(d);
        ed.setSelText(QString());
    } else {
        const int d = int(qAbs(p.text.size() - n.text.size()));
        const QString s = change(p.text, n.text, n.selStart + 1 + d);
        ed.setSelStart(n.selStart);
        ed.setSelText(s);
        placeAfter(ed, n.selStart, s);
    }
}

inline void redo(Editor &ed, const Entry &r)
{
    if (r.textLen() < ed.text.size()) {
        ed.setSelStart(r.selStart);
        ed.setSelLength(int(ed.text.size()) - r.textLen());
        ed.setSelText(QString());
    } else {
        const QString s = change(ed.text, r.text, r.selStart + 1);
        const int pos = qMax(0, r.selStart - int(s.size()));
        ed.setSelStart(pos);
        ed.setSelText(s);
        placeAfter(ed, pos, s);
    }
}

} // namespace HistoryModel
