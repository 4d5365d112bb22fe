#include "core/UndoElement.h"

#include <cstring>

namespace {

// Compared in blocks with memcmp first: a keystroke in a large document leaves almost all of it
// unchanged, and the block compare is what keeps recording cheap.
constexpr qsizetype Block = 512;

qsizetype commonPrefix(const QChar *a, const QChar *b, qsizetype n)
{
    qsizetype i = 0;
    while (i + Block <= n && std::memcmp(a + i, b + i, Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Common length at the ends of a[0..n) and b[0..n).
qsizetype commonSuffix(const QChar *aEnd, const QChar *bEnd, qsizetype n)
{
    qsizetype i = 0;
    while (i + Block <= n
           && std::memcmp(aEnd - i - Block, bEnd - i - Block, Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < n && aEnd[-i - 1] == bEnd[-i - 1])
        ++i;
    return i;
}

qsizetype stringBytes(const QString &s)
{
    // Header of the shared block plus its characters; empty strings hold nothing.
    return s.isEmpty() ? 0 : 16 + (s.capacity() + 1) * qsizetype(sizeof(QChar));
}

} // namespace

UndoElement UndoElement::between(const QString &previous, const QString &text, int selStart)
{
    UndoElement e;
    e.SelStart = selStart;
    e.TextLen = int(text.size());
    if (previous.isSharedWith(text))
        return e;
    const qsizetype shorter = qMin(previous.size(), text.size());
    const qsizetype prefix = commonPrefix(previous.constData(), text.constData(), shorter);
    const qsizetype suffix = commonSuffix(previous.constData() + previous.size(),
                                          text.constData() + text.size(), shorter - prefix);
    e.at = int(prefix);
    e.removed = previous.mid(prefix, previous.size() - prefix - suffix);
    e.inserted = text.mid(prefix, text.size() - prefix - suffix);
    return e;
}

QString UndoElement::forward(const QString &previous) const
{
    if (removed.isEmpty() && inserted.isEmpty())
        return previous;
    QString out;
    out.reserve(previous.size() - removed.size() + inserted.size());
    out.append(previous.constData(), at);
    out.append(inserted);
    out.append(previous.constData() + at + removed.size(), previous.size() - at - removed.size());
    return out;
}

QString UndoElement::backward(const QString &text) const
{
    if (removed.isEmpty() && inserted.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() - inserted.size() + removed.size());
    out.append(text.constData(), at);
    out.append(removed);
    out.append(text.constData() + at + inserted.size(), text.size() - at - inserted.size());
    return out;
}

qsizetype UndoElement::bytesHeld() const
{
    qsizetype bytes = qsizetype(sizeof(UndoElement)) + stringBytes(removed) + stringBytes(inserted);
    for (const auto &f : {removedFormat, insertedFormat})
        if (f)
            bytes += f->bytesHeld();
    return bytes;
}
