#include "core/UndoHistory.h"

namespace {

using Reader = UndoHistory::Reader;

bool isLineBreak(const QString &s) { return s == QLatin1String("\r\n"); }

QString readBounded(const Reader &t, int from, int to)
{
    from = qBound(0, from, t.length);
    to = qBound(from, to, t.length);
    return from < to ? t.read(from, to) : QString();
}

Reader over(const QString &text)
{
    return {int(text.size()), [&text](int from, int to) { return text.mid(from, to - from); }};
}

// `base` with [at, at + cut) replaced by `put`, read without building it.
Reader spliced(const Reader &base, int at, int cut, const QString &put)
{
    const int n = int(put.size());
    return {base.length - cut + n, [&base, at, cut, put, n](int from, int to) {
                QString out;
                if (from < at)
                    out += readBounded(base, from, qMin(to, at));
                if (qMax(from, at) < qMin(to, at + n))
                    out += put.mid(qMax(from, at) - at, qMin(to, at + n) - qMax(from, at));
                if (qMax(from, at + n) < to)
                    out += readBounded(base, qMax(from, at + n) - n + cut, to - n + cut);
                return out;
            }};
}

// The editor's reading of a position: clamped to the text, moved back to the line end when it
// falls between CR and LF.
int snap(const Reader &t, int pos)
{
    pos = qBound(0, pos, t.length);
    if (pos > 0 && pos < t.length && t.read(pos - 1, pos + 1) == QLatin1String("\r\n"))
        --pos;
    return pos;
}

// Puts `s` in at `pos`, then puts the caret at `pos` again and either moves it past `s` (a
// line break or at most one character) or selects `s`.
UndoEdit insertAndPlace(const Reader &current, int pos, const QString &s)
{
    UndoEdit e;
    e.start = snap(current, pos);
    e.length = 0;
    e.text = s;
    const Reader after = spliced(current, e.start, 0, UndoEdit::crlf(s));
    if (isLineBreak(s) || s.size() <= 1) {
        e.selStart = snap(after, pos + int(s.size()));
        e.selLength = 0;
    } else {
        e.selStart = snap(after, pos);
        e.selLength = snap(after, e.selStart + int(s.size())) - e.selStart;
    }
    return e;
}

// Selects `count` characters from `pos` and removes them; the caret stays where they were.
UndoEdit removeAt(const Reader &current, int pos, int count)
{
    UndoEdit e;
    e.start = snap(current, pos);
    e.length = snap(current, e.start + qMax(0, count)) - e.start;
    e.selStart = e.start;
    e.selLength = 0;
    return e;
}

// An entry's stretch as one step puts it in: `put` in place of `was` at `at`.
struct Stretch {
    int at = 0;
    QString was;
    QString put;
    std::shared_ptr<const StretchFormat> format;
    int cut() const { return int(was.size()); }
};

// Whether carrying out `e` on `current` gives the text that putting `x` in gives.
bool sameText(const Reader &current, const UndoEdit &e, const Stretch &x)
{
    const QString t = UndoEdit::crlf(e.text);
    const int ds = e.start, de = e.start + e.length;
    if (de - ds - int(t.size()) != x.cut() - int(x.put.size()))
        return false;
    if (ds == x.at && de == x.at + x.cut())
        return t == x.put;
    const int lo = qMin(ds, x.at), hi = qMax(de, x.at + x.cut());
    const QString w = readBounded(current, lo, hi);
    return w.left(ds - lo) + t + w.mid(de - lo) == w.left(x.at - lo) + x.put + w.mid(x.at + x.cut() - lo);
}

// Puts the stretch back as it was; the part that differs from what it replaces is then
// selected, or the caret put after it when it is a line break or at most one character, as
// the arithmetic does for the stretches it fits.
UndoEdit putBack(const Stretch &x, const Reader &target)
{
    UndoEdit e;
    e.start = x.at;
    e.length = x.cut();
    e.text = x.put;
    e.format = x.format;
    const qsizetype shorter = qMin(x.put.size(), x.was.size());
    qsizetype pre = 0;
    while (pre < shorter && x.put[pre] == x.was[pre])
        ++pre;
    qsizetype post = 0;
    while (post < shorter - pre && x.put[x.put.size() - 1 - post] == x.was[x.was.size() - 1 - post])
        ++post;
    const QString changed = x.put.mid(pre, x.put.size() - pre - post);
    const int pos = x.at + int(pre);
    if (isLineBreak(changed) || changed.size() <= 1) {
        e.selStart = snap(target, pos + int(changed.size()));
    } else {
        e.selStart = snap(target, pos);
        e.selLength = snap(target, pos + int(changed.size())) - e.selStart;
    }
    return e;
}

} // namespace

bool UndoHistory::record(const QString &text, int selStart)
{
    if (!m_trackChanges)
        return false;
    m_redo.clear();
    if (m_savedDepth > m_undo.size())
        m_savedDepth = -1;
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
    m_wholeTexts = true;
    return true;
}

bool UndoHistory::record(UndoElement change)
{
    if (!m_trackChanges)
        return false;
    m_redo.clear();
    if (m_savedDepth > m_undo.size())
        m_savedDepth = -1;
    if (m_undo.isEmpty()) {
        change.at = 0;
        change.removed.clear();
        change.inserted.clear();
        change.removedFormat.reset();
        change.insertedFormat.reset();
    }
    m_undo.append(std::move(change));
    m_topText.clear();
    m_wholeTexts = false;
    return true;
}

void UndoHistory::reset(int textLen, int selStart)
{
    m_undo.clear();
    m_redo.clear();
    m_topText.clear();
    m_wholeTexts = false;
    m_savedDepth = -1;
    UndoElement base;
    base.SelStart = selStart;
    base.TextLen = textLen;
    m_undo.append(base);
}

bool UndoHistory::replaceNewest(UndoElement entry)
{
    if (m_undo.size() <= 1 || !m_redo.isEmpty() || m_wholeTexts)
        return false;
    // The text the newest entry described is gone, so the file's text may be too.
    if (m_savedDepth == m_undo.size())
        m_savedDepth = -1;
    m_undo.last() = std::move(entry);
    return true;
}

std::optional<UndoEdit> UndoHistory::Undo(const QString &currentText, const Apply &apply)
{
    return step(true, over(currentText), apply);
}

std::optional<UndoEdit> UndoHistory::Undo(const Reader &current, const Apply &apply)
{
    return step(true, current, apply);
}

std::optional<UndoEdit> UndoHistory::Redo(const QString &currentText, const Apply &apply)
{
    return step(false, over(currentText), apply);
}

std::optional<UndoEdit> UndoHistory::Redo(const Reader &current, const Apply &apply)
{
    return step(false, current, apply);
}

std::optional<UndoEdit> UndoHistory::step(bool undo, const Reader &current, const Apply &apply)
{
    if (!m_trackChanges || (undo ? m_undo.size() <= 1 : m_redo.isEmpty()))
        return std::nullopt;
    const UndoElement &entry = undo ? m_undo.last() : m_redo.last();
    const Stretch x = undo ? Stretch{entry.at, entry.inserted, entry.removed, entry.removedFormat}
                           : Stretch{entry.at, entry.removed, entry.inserted, entry.insertedFormat};
    // The text of the entry this step goes to.
    const Reader target = spliced(current, x.at, x.cut(), x.put);

    UndoEdit edit;
    if (undo) {
        const int previousLen = m_undo[m_undo.size() - 2].TextLen;
        if (previousLen < entry.TextLen) {
            const int d = entry.TextLen - previousLen;
            edit = removeAt(current, qMax(0, entry.SelStart - d), d);
            edit.hideSelection = true;
        } else {
            // Change(P.Text, N.Text, N.SelStart + 1 + d): the d characters of P.Text from N.SelStart.
            const int d = previousLen - entry.TextLen;
            const QString s = d ? readBounded(target, entry.SelStart, entry.SelStart + d) : QString();
            edit = insertAndPlace(current, entry.SelStart, s);
        }
    } else {
        if (entry.TextLen < current.length) {
            edit = removeAt(current, entry.SelStart, current.length - entry.TextLen);
        } else {
            // Change(Text, R.Text, R.SelStart + 1): the d characters of R.Text ending at
            // R.SelStart; before the text's start (an entry whose caret was not after its
            // insertion) the caret is clamped to 0.
            const int d = entry.TextLen - current.length;
            const int from = qMax(0, entry.SelStart - d);
            const QString s = d ? readBounded(target, from, from + d) : QString();
            edit = insertAndPlace(current, qMax(0, entry.SelStart - int(s.size())), s);
        }
    }
    if (sameText(current, edit, x)) {
        // The arithmetic is right: its caret and selection, the entry's own stretch.
        edit.start = x.at;
        edit.length = x.cut();
        edit.text = x.put;
        edit.format = x.format;
    } else {
        edit = putBack(x, target);
    }

    if (undo)
        m_redo.append(m_undo.takeLast());
    else
        m_undo.append(m_redo.takeLast());
    if (m_wholeTexts)
        m_topText = undo ? m_redo.last().backward(m_topText) : m_undo.last().forward(m_topText);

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
