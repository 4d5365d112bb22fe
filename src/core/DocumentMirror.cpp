#include "core/DocumentMirror.h"

#include <QTextCursor>

DocumentMirror::DocumentMirror() { m_copy.setUndoRedoEnabled(false); }

DocumentMirror::Change DocumentMirror::follow(const QTextDocument *doc, int position, int removed, int added,
                                              bool readRemoved)
{
    const int oldCount = characterCount();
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
    if (readRemoved && m_plain) {
        c.removedRaw = m_plain->text.mid(position, oldEnd);
        c.removedFormat = StretchFormat::uniform(c.removedRaw, m_plain->format);
    } else if (readRemoved) {
        c.removedFormat = StretchFormat::capture(&m_copy, position, oldEnd, &c.removedRaw).unstashed();
    }
    c.insertedFormat = StretchFormat::capture(doc, position, newEnd, &c.insertedRaw);
    take(position, oldEnd, c.insertedRaw, c.insertedFormat);
    if (!inStep(doc))
        reset(doc);
    return c;
}

void DocumentMirror::reset(const QTextDocument *doc)
{
    QString raw;
    const StretchFormat all = StretchFormat::capture(doc, 0, doc->characterCount() - 1, &raw);
    take(0, characterCount() - 1, raw, all);
}

int DocumentMirror::characterCount() const
{
    return m_plain ? int(m_plain->text.size()) + 1 : m_copy.characterCount();
}

void DocumentMirror::take(int from, int to, const QString &raw, const StretchFormat &format)
{
    const std::optional<StretchFormat::Uniform> u = format.uniformFormat(raw);
    if (m_plain && u && u->block == m_plain->format.block && u->mark == m_plain->format.mark
        && (!u->chars || !m_plain->format.chars || *u->chars == *m_plain->format.chars)) {
        if (!m_plain->format.chars)
            m_plain->format.chars = u->chars;
        m_plain->text.replace(from, to, raw);
        return;
    }
    if (u && from == 0 && to == characterCount() - 1) {
        m_plain = Plain{ChunkedText(raw), *u};
        m_copy.clear();
        return;
    }
    if (m_plain)
        toDocument();
    format.stashed().replace(&m_copy, from, to, raw);
}

void DocumentMirror::toDocument()
{
    const bool long_ = m_longWork && m_plain->text.size() > (1 << 20);
    if (long_)
        m_longWork(true);
    const QString raw = m_plain->text.toString();
    const StretchFormat::Uniform u = m_plain->format;
    m_plain.reset();
    if (u.chars.value_or(u.mark) == u.mark && u.block.objectIndex() == -1 && u.mark.objectIndex() == -1) {
        // Every paragraph and its mark alike: Qt takes the whole text in one call.
        QTextCursor c(&m_copy);
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        c.setBlockFormat(u.block);
        c.setBlockCharFormat(u.mark);
        c.insertText(raw, u.mark);
        c.endEditBlock();
    } else {
        StretchFormat::uniform(raw, u).stashed().replace(&m_copy, 0, m_copy.characterCount() - 1, raw);
    }
    if (long_)
        m_longWork(false);
}
