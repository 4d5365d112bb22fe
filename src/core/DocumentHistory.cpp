#include "core/DocumentHistory.h"

#include "core/TextPositions.h"

#include <QTextCursor>
#include <QTextDocument>
#include <utility>

DocumentHistory::DocumentHistory(QTextDocument *doc) : m_doc(doc) { m_mirror.reset(doc); }

bool DocumentHistory::recordBase(int selStart)
{
    UndoElement e;
    e.SelStart = selStart;
    e.TextLen = TextPositions::externalLength(m_doc);
    return m_history.record(std::move(e));
}

namespace {

bool holdsFrames(const QString &raw) { return raw.contains(QChar(0xfdd0)) || raw.contains(QChar(0xfdd1)); }

} // namespace

DocumentHistory::Outcome DocumentHistory::changed(int position, int removed, int added, int selStart)
{
    const bool tracked = m_history.TrackChanges();
    DocumentMirror::Change c = m_mirror.follow(m_doc, position, removed, added, tracked);
    if (!tracked)
        return Outcome::Untracked;
    // Qt reports a format set over text that already had it (a paragraph centred twice) as a
    // change; there is nothing to undo and the document is no different from its file.
    if (c.removedRaw == c.insertedRaw && !holdsFrames(c.insertedRaw) && c.removedFormat.sameAs(c.insertedFormat))
        return Outcome::Nothing;
    if (m_amending && join(c))
        return Outcome::Joined;
    UndoElement e;
    e.SelStart = selStart;
    e.TextLen = TextPositions::externalLength(m_doc);
    e.at = TextPositions::toExternal(m_doc, c.from);
    e.removed = TextPositions::externalFromRaw(c.removedRaw);
    e.inserted = TextPositions::externalFromRaw(c.insertedRaw);
    e.removedFormat = std::make_shared<const StretchFormat>(std::move(c.removedFormat));
    e.insertedFormat = std::make_shared<const StretchFormat>(std::move(c.insertedFormat));
    return m_history.record(std::move(e)) ? Outcome::Recorded : Outcome::Untracked;
}

void DocumentHistory::amend(const std::function<void()> &edit)
{
    const bool was = std::exchange(m_amending, true);
    edit();
    m_amending = was;
}

bool DocumentHistory::join(const DocumentMirror::Change &c)
{
    const QList<UndoElement> &entries = m_history.UndoStack();
    if (entries.size() < 2 || !m_history.RedoStack().isEmpty() || c.removedRaw != c.insertedRaw
        || c.insertedRaw.isEmpty() || holdsFrames(c.insertedRaw))
        return false;
    const UndoElement &newest = entries.last();
    if (!newest.removedFormat || !newest.insertedFormat)
        return false;
    // A change of formats keeps every position, so the newest entry's stretch is where it was.
    const int from = TextPositions::toExternal(m_doc, c.from);
    const QString text = TextPositions::externalFromRaw(c.insertedRaw);
    const int newestEnd = newest.at + int(newest.inserted.size());
    const bool inside = from >= newest.at && from + int(text.size()) <= newestEnd;
    const bool before = from + int(text.size()) == newest.at;
    const bool after = from == newestEnd;
    if (!inside && !before && !after)
        return false;

    UndoElement e = newest;
    if (!inside) {
        e.at = before ? from : newest.at;
        e.removed = before ? text + newest.removed : newest.removed + text;
        e.inserted = before ? text + newest.inserted : newest.inserted + text;
        // The paragraph where the two meet had, before both, the formats the newest entry took away.
        e.removedFormat = std::make_shared<const StretchFormat>(
            before ? StretchFormat::joined(c.removedFormat, *newest.removedFormat, false)
                   : StretchFormat::joined(*newest.removedFormat, c.removedFormat, true));
    }
    QString raw;
    const int start = TextPositions::toDocument(m_doc, e.at);
    const int end = TextPositions::toDocument(m_doc, e.at + int(e.inserted.size()));
    StretchFormat now = StretchFormat::capture(m_doc, start, end, &raw);
    if (TextPositions::externalFromRaw(raw) != e.inserted || holdsFrames(raw))
        return false;
    e.insertedFormat = std::make_shared<const StretchFormat>(std::move(now));
    return m_history.replaceNewest(std::move(e));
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
