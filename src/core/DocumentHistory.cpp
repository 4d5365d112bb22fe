#include "core/DocumentHistory.h"

#include "core/TextPositions.h"

#include <QTextCursor>
#include <QTextDocument>

DocumentHistory::DocumentHistory(QTextDocument *doc) : m_doc(doc) { m_mirror.reset(doc); }

bool DocumentHistory::recordBase(int selStart)
{
    UndoElement e;
    e.SelStart = selStart;
    e.TextLen = TextPositions::externalLength(m_doc);
    return m_history.record(std::move(e));
}

bool DocumentHistory::changed(int position, int removed, int added, int selStart)
{
    const bool tracked = m_history.TrackChanges();
    DocumentMirror::Change c = m_mirror.follow(m_doc, position, removed, added, tracked);
    if (!tracked)
        return false;
    UndoElement e;
    e.SelStart = selStart;
    e.TextLen = TextPositions::externalLength(m_doc);
    e.at = TextPositions::toExternal(m_doc, c.from);
    e.removed = TextPositions::externalFromRaw(c.removedRaw);
    e.inserted = TextPositions::externalFromRaw(c.insertedRaw);
    e.removedFormat = std::make_shared<const StretchFormat>(std::move(c.removedFormat));
    e.insertedFormat = std::make_shared<const StretchFormat>(std::move(c.insertedFormat));
    return m_history.record(std::move(e));
}

void DocumentHistory::loaded(int selStart)
{
    const QList<UndoElement> &entries = m_history.UndoStack();
    if (entries.size() == 2 && entries.first().TextLen == 0 && m_history.RedoStack().isEmpty())
        m_history.reset(TextPositions::externalLength(m_doc), selStart);
}

std::optional<UndoEdit> DocumentHistory::Undo(const UndoHistory::Apply &apply)
{
    return m_history.Undo(reader(m_doc), apply);
}

std::optional<UndoEdit> DocumentHistory::Redo(const UndoHistory::Apply &apply)
{
    return m_history.Redo(reader(m_doc), apply);
}

void DocumentHistory::carryOut(QTextDocument *doc, const UndoEdit &e)
{
    const int from = TextPositions::toDocument(doc, e.start);
    const int to = TextPositions::toDocument(doc, e.start + e.length);
    const QString raw = TextPositions::toDocumentText(e.text);
    if (e.format) {
        e.format->replace(doc, from, to, raw);
        return;
    }
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(raw);
}

UndoHistory::Reader DocumentHistory::reader(const QTextDocument *doc)
{
    return {TextPositions::externalLength(doc), [doc](int from, int to) {
                // Either end may fall between CR and LF, which the document does not have.
                const int a = TextPositions::toDocument(doc, from);
                int b = TextPositions::toDocument(doc, to);
                if (TextPositions::toExternal(doc, b) < to)
                    b = qMin(b + 1, doc->characterCount() - 1);
                QTextCursor c(const_cast<QTextDocument *>(doc));
                c.setPosition(a);
                c.setPosition(b, QTextCursor::KeepAnchor);
                const QString text = TextPositions::externalFromRaw(c.selectedText());
                return text.mid(from - TextPositions::toExternal(doc, a), to - from);
            }};
}
