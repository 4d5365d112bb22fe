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
// editor's selection.
//
// That arithmetic trusts the entries: it is right for a stretch typed, pasted or deleted with
// the caret after it, and wrong for other changes (a selection replaced, a formatting change, a
// whole-text replacement). So every edit handed back is checked against the entry's own
// stretch: where the arithmetic gives the entry's text the edit keeps its caret and selection,
// elsewhere the stretch is put back as it was and the restored part selected the same way.
// Either way the edit carries the stretch's formatting when the entry has it.
//
// Texts use the editor's convention: CR LF line breaks, 0-based positions counting both.
class UndoHistory {
public:
    using Apply = std::function<void(const UndoEdit &)>;

    // The editor's text as the history reads it: its length and any stretch of it, so that a
    // step never needs the whole text of a long document.
    struct Reader {
        int length = 0;
        std::function<QString(int from, int to)> read;
    };

    // False only while an Undo or Redo edit is being carried out.
    bool TrackChanges() const { return m_trackChanges; }
    void setTrackChanges(bool on) { m_trackChanges = on; }

    // The change handler's part, from the editor's whole text: empties the redo list and appends
    // an entry for the difference to the previously recorded text. Does nothing and returns false
    // while changes are not tracked. Compares whole texts: for plain texts and tests.
    bool record(const QString &text, int selStart);
    // The same with the entry already worked out from the document's change notice (its caret,
    // length and stretch); the first entry recorded is the base entry, its stretch unused.
    bool record(UndoElement change);
    // Starts again from one base entry describing the editor's text now (a file just loaded).
    void reset(int textLen, int selStart);
    // Puts `entry` in place of the newest entry: a change that belongs to the newest one, taken
    // together with it. False (nothing done) with only the base entry or with entries to redo.
    bool replaceNewest(UndoElement entry);

    // The entry whose text the file holds (after a load or save): Undo and Redo tell from it
    // whether the text differs from the file. A change recorded after undoing past it, or a
    // new start, leaves no entry matching the file.
    void markSaved() { m_savedDepth = m_undo.size(); }
    bool atSaved() const { return m_savedDepth == m_undo.size(); }

    // Reverses the newest recorded change. `currentText` is the editor's text now; `apply`,
    // when given, is called with TrackChanges false to carry out the edit. Returns nothing, and
    // changes nothing, with only the base entry left or while an edit is being applied.
    std::optional<UndoEdit> Undo(const QString &currentText, const Apply &apply = {});
    std::optional<UndoEdit> Undo(const Reader &current, const Apply &apply = {});
    // Re-applies the newest undone change, likewise.
    std::optional<UndoEdit> Redo(const QString &currentText, const Apply &apply = {});
    std::optional<UndoEdit> Redo(const Reader &current, const Apply &apply = {});

    // The stretch by which the longer text exceeds the shorter: the d characters of the longer
    // (textB when equal) from the 1-based position start - d. A start before the text is
    // clamped to its beginning.
    static QString Change(const QString &textA, const QString &textB, int start);

    const QList<UndoElement> &UndoStack() const { return m_undo; }
    const QList<UndoElement> &RedoStack() const { return m_redo; }
    // The texts of the entries, rebuilt from the newest recorded text; only for histories
    // recorded from whole texts (inspection and tests).
    QString undoText(qsizetype index) const;
    QString redoText(qsizetype index) const;

    // Memory held by the history: entries, their stretches and the text kept for comparing.
    qsizetype bytesHeld() const;

private:
    std::optional<UndoEdit> step(bool undo, const Reader &current, const Apply &apply);

    QList<UndoElement> m_undo; // oldest first; the first is the base entry
    QList<UndoElement> m_redo; // oldest first; the last is redone first
    QString m_topText;         // text of m_undo.last(), kept only while recording whole texts
    bool m_wholeTexts = true;
    bool m_trackChanges = true;
    qsizetype m_savedDepth = -1; // size of m_undo when its newest entry was the file's text
};
