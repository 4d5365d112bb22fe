#pragma once
#include "core/UndoEdit.h"
#include "core/UndoElement.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A document window's own undo and redo history. Every recorded change of the editor adds an
// entry; Undo and Redo work out, from two neighbouring entries, the one stretch that was
// inserted or removed and hand back the reverse edit for the window to carry out through the
// editor's selection. The arithmetic trusts the entries, so changes that were not one
// contiguous stretch with the caret after it (a selection replaced by a longer or shorter text,
// a formatting change, a whole-text load) come out as the same arithmetic gives them.
//
// Texts use the editor's convention: CR LF line breaks, 0-based positions counting both.
// Only the newest undo entry's text is kept whole; every entry holds its difference to the
// entry before it.
class UndoHistory {
public:
    using Apply = std::function<void(const UndoEdit &)>;

    // False only while an Undo or Redo edit is being carried out.
    bool TrackChanges() const { return m_trackChanges; }
    void setTrackChanges(bool on) { m_trackChanges = on; }

    // The change handler's part: empties the redo list and appends an entry for the editor's
    // text and caret. Does nothing and returns false while changes are not tracked.
    bool record(const QString &text, int selStart);

    // Reverses the newest recorded change. `currentText` is the editor's text now; `apply`,
    // when given, is called with TrackChanges false to carry out the edit. Returns nothing, and
    // changes nothing, with only the base entry left or while an edit is being applied.
    std::optional<UndoEdit> Undo(const QString &currentText, const Apply &apply = {});
    // Re-applies the newest undone change, likewise.
    std::optional<UndoEdit> Redo(const QString &currentText, const Apply &apply = {});

    // The stretch by which the longer text exceeds the shorter: the d characters of the longer
    // (textB when equal) from the 1-based position start - d. A start before the text is
    // clamped to its beginning.
    static QString Change(const QString &textA, const QString &textB, int start);

    const QList<UndoElement> &UndoStack() const { return m_undo; }
    const QList<UndoElement> &RedoStack() const { return m_redo; }
    // The texts of the entries, rebuilt from the newest undo entry (for inspection and tests).
    QString undoText(qsizetype index) const;
    QString redoText(qsizetype index) const;

    // Memory held by the history: entries, their stretches and the one whole text.
    qsizetype bytesHeld() const;

private:
    QList<UndoElement> m_undo; // oldest first; the first is the base entry
    QList<UndoElement> m_redo; // oldest first; the last is redone first
    QString m_topText;         // text of m_undo.last()
    bool m_trackChanges = true;
};
