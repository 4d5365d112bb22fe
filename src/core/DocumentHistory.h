#pragma once
#include "core/DocumentMirror.h"
#include "core/TextPositions.h"
#include "core/UndoHistory.h"

class QTextDocument;

// The undo history of one editor's document. Each change notice of the document
// (QTextDocument::contentsChange) becomes an entry whose stretch is read through a mirror copy,
// so recording costs the size of the change, not of the document; Undo and Redo read the text
// piecewise and carry out their edits on the document, formats included.
// Positions and texts are the editor's (CR LF line breaks).
class DocumentHistory {
public:
    explicit DocumentHistory(QTextDocument *doc);

    const UndoHistory &history() const { return m_history; }
    bool TrackChanges() const { return m_history.TrackChanges(); }
    // Told before and after recording work that takes long.
    void setLongWork(std::function<void(bool starting)> hook) { m_mirror.setLongWork(std::move(hook)); }

    // What became of a change notice.
    enum class Outcome {
        Untracked, // changes are not tracked (an Undo or Redo is making it)
        Recorded,  // a new entry
        Joined,    // taken into the newest entry (see amend)
        Nothing,   // the stretch has the same text and formats as before: no change at all
    };

    // An entry describing the document as it is, with no stretch: the base entry when the
    // history is empty. False while changes are not tracked.
    bool recordBase(int selStart);
    // One change notice; `selStart` is the editor's caret after the change. The mirror follows
    // every notice; an entry is recorded only while changes are tracked.
    Outcome changed(int position, int removed, int added, int selStart);
    // Runs `edit`. A change of formats alone that it makes within the newest entry's stretch,
    // or right before or after it, joins that entry, so one Undo takes both back: the link
    // format given to the word that a blank just finished belongs to typing the blank.
    void amend(const std::function<void()> &edit);
    // A file has just been read in: when that load is all that was recorded since an empty
    // base entry, the loaded text becomes the base entry, so Undo never goes back before it.
    void loaded(int selStart);
    // The text as it is now is where the history starts, whatever was recorded before.
    void restart(int selStart) { m_history.reset(TextPositions::externalLength(m_doc), selStart); }

    // Undo and Redo of UndoHistory over this document; `apply` carries out the edit (with
    // carryOut) and sets the selection.
    std::optional<UndoEdit> Undo(const UndoHistory::Apply &apply);
    std::optional<UndoEdit> Redo(const UndoHistory::Apply &apply);

    // The document now holds its file's text (loaded or saved); atSaved tells, after Undo or
    // Redo, whether it is back at that text.
    void markSaved() { m_history.markSaved(); }
    bool atSaved() const { return m_history.atSaved(); }

    // Puts the edit's text in place of its stretch of `doc`, with its formatting when it has it.
    static void carryOut(QTextDocument *doc, const UndoEdit &e);
    // Reads the text of `doc` in the editor's positions, a stretch at a time.
    static UndoHistory::Reader reader(const QTextDocument *doc);

private:
    // Takes a change of formats alone into the newest entry when it meets that entry's stretch.
    bool join(const DocumentMirror::Change &c);

    QTextDocument *m_doc;
    UndoHistory m_history;
    DocumentMirror m_mirror;
    bool m_amending = false;
};
