#include "core/UndoHistory.h"

namespace {

bool isLineBreak(const QString &s) { return s == QLatin1String("\r\n"); }

// The editor's reading of a position in `current` with `ins` put in at `at`, without building
// that text.
int snapAfterInsert(const QString &current, int at, const QString &ins, int pos)
{
    const int n = int(ins.size());
    const int length = int(current.size()) + n;
    pos = qBound(0, pos, length);
    if (pos == 0 || pos == length)
        return pos;
    auto charAt = [&](int i) { return i < at ? current[i] : i < at + n ? ins[i - at] : current[i - n]; };
    return charAt(pos - 1) == u'\r' && charAt(pos) == u'\n' ? pos - 1 : pos;
}

// Puts `s` in at `pos`, then puts the caret at `pos` again and either moves it past `s` (a
// line break or at most one character) or selects `s`.
UndoEdit insertAndPlace(const QString &current, int pos, const QString &s)
{
    UndoEdit e;
    e.start = UndoEdit::snap(current, pos);
    e.length = 0;
    e.text = s;
    const QString ins = UndoEdit::crlf(s);
    auto snap = [&](int p) { return snapAfterInsert(current, e.start, ins, p); };
    if (isLineBreak(s) || s.size() <= 1) {
        e.selStart = snap(pos + int(s.size()));
        e.selLength = 0;
    } else {
        e.selStart = snap(pos);
        e.selLength = snap(e.selStart + int(s.size())) - e.selStart;
    }
    return e;
}

// Selects `count` characters from `pos` and removes them; the caret stays where they were.
UndoEdit removeAt(const QString &current, int pos, int count)
{
    UndoEdit e;
    e.start = UndoEdit::snap(current, pos);
    e.length = UndoEdit::snap(current, e.start + qMax(0, count)) - e.start;
    e.selStart = e.start;
    e.selLength = 0;
    return e;
}

} // namespace

bool UndoHistory::record(const QString &text, int selStart)
{
    if (!m_trackChanges)
        return false;
    m_redo.clear();
    if (m_undo.isEmpty()) {
        // The base entry is never undone, so it needs no stretch: its text is rebuilt backwards.
        UndoElement base;
        base.SelStart = selStart;
        base.TextLen = int(text.size());
        m_undo.append(base);
    } else {
        m_undo.append(UndoElement::between(m_topText, text, selStart));
    }
    m_topText = text;
    return true;
}

std::optional<UndoEdit> UndoHistory::Undo(const QString &currentText, const Apply &apply)
{
    if (m_undo.size() <= 1 || !m_trackChanges)
        return std::nullopt;
    const UndoElement &n = m_undo.last();
    const QString previous = n.backward(m_topText);
    const int previousLen = m_undo[m_undo.size() - 2].TextLen;

    UndoEdit edit;
    if (previousLen < n.TextLen) {
        const int d = n.TextLen - previousLen;
        edit = removeAt(currentText, qMax(0, n.SelStart - d), d);
        edit.hideSelection = true;
    } else {
        const int d = int(qAbs(previous.size() - m_topText.size()));
        const QString s = Change(previous, m_topText, n.SelStart + 1 + d);
        edit = insertAndPlace(currentText, n.SelStart, s);
    }

    m_redo.append(n);
    m_undo.removeLast();
    m_topText = previous;

    if (apply) {
        m_trackChanges = false;
        apply(edit);
        m_trackChanges = true;
    }
    return edit;
}

std::optional<UndoEdit> UndoHistory::Redo(const QString &currentText, const Apply &apply)
{
    if (m_redo.isEmpty() || !m_trackChanges)
        return std::nullopt;
    const UndoElement &r = m_redo.last();
    const QString text = r.forward(m_topText);
    const int currentLen = int(currentText.size());

    UndoEdit edit;
    if (r.TextLen < currentLen) {
        edit = removeAt(currentText, r.SelStart, currentLen - r.TextLen);
    } else {
        const QString s = Change(currentText, text, r.SelStart + 1);
        // Before the text's start (an entry whose caret was not after its insertion) the
        // caret is clamped to 0.
        edit = insertAndPlace(currentText, qMax(0, r.SelStart - int(s.size())), s);
    }

    m_undo.append(r);
    m_redo.removeLast();
    m_topText = text;

    if (apply) {
        m_trackChanges = false;
        apply(edit);
        m_trackChanges = true;
    }
    return edit;
}

QString UndoHistory::Change(const QString &textA, const QString &textB, int start)
{
    const bool bLonger = textB.size() >= textA.size();
    const QString &longer = bLonger ? textB : textA;
    const qsizetype d = qAbs(textB.size() - textA.size());
    if (d == 0)
        return QString();
    const qsizetype from = qMax<qsizetype>(0, start - 1 - d);
    return longer.mid(from, d);
}

QString UndoHistory::undoText(qsizetype index) const
{
    QString text = m_topText;
    for (qsizetype i = m_undo.size() - 1; i > index; --i)
        text = m_undo[i].backward(text);
    return text;
}

QString UndoHistory::redoText(qsizetype index) const
{
    QString text = m_topText;
    for (qsizetype i = m_redo.size() - 1; i >= index; --i)
        text = m_redo[i].forward(text);
    return text;
}

qsizetype UndoHistory::bytesHeld() const
{
    qsizetype bytes = qsizetype(sizeof(UndoHistory));
    bytes += (m_undo.capacity() - m_undo.size() + m_redo.capacity() - m_redo.size())
             * qsizetype(sizeof(UndoElement));
    for (const UndoElement &e : m_undo)
        bytes += e.bytesHeld();
    for (const UndoElement &e : m_redo)
        bytes += e.bytesHeld();
    if (!m_topText.isEmpty())
        bytes += 16 + (m_topText.capacity() + 1) * qsizetype(sizeof(QChar));
    return bytes;
}
