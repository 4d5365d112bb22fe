#include "core/DocumentMirror.h"

DocumentMirror::DocumentMirror() { m_copy.setUndoRedoEnabled(false); }

DocumentMirror::Change DocumentMirror::follow(const QTextDocument *doc, int position, int removed, int added,
                                              bool readRemoved)
{
    const int oldCount = m_copy.characterCount();
    const int newCount = doc->characterCount();
    if (position < 0 || removed < 0 || added < 0 || position + removed > oldCount
        || oldCount - removed + added != newCount) {
        position = 0;
        removed = oldCount;
        added = newCount;
    }
    // A notice may name the closing paragraph mark, which is never part of a stretch; both
    // sides then reach past the end by the same amount.
    const int over = qMax(0, position + removed - (oldCount - 1));
    position = qMin(position, oldCount - 1);
    const int oldEnd = qMax(position, position + removed - over);
    const int newEnd = qMax(position, position + added - over);

    Change c;
    c.from = position;
    if (readRemoved)
        c.removedFormat = StretchFormat::capture(&m_copy, position, oldEnd, &c.removedRaw).unstashed();
    c.insertedFormat = StretchFormat::capture(doc, position, newEnd, &c.insertedRaw);
    c.insertedFormat.stashed().replace(&m_copy, position, oldEnd, c.insertedRaw);
    if (!inStep(doc))
        reset(doc);
    return c;
}

void DocumentMirror::reset(const QTextDocument *doc)
{
    QString raw;
    const StretchFormat all = StretchFormat::capture(doc, 0, doc->characterCount() - 1, &raw);
    all.stashed().replace(&m_copy, 0, m_copy.characterCount() - 1, raw);
}
