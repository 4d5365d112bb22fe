#pragma once
#include "core/DocumentMirror.h"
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

    // An entry describing the document as it is, with no stretch: the base entry when the
    // history is empty. False while changes are not tracked.
    bool recordBase(int selStart);
    // One change notice; `selStart` is the editor's caret after the change. The mirror follows
    // every notice; an entry is recorded (true) only while changes are tracked.
    bool changed(int position, int removed, int added, int selStart);
    // A file has just been read in: when that load is all that was recorded since an empty
    // base entry, the loaded text becomes the base entry, so Undo never goes back before it.
    void loaded(int selStart);

    // Undo and Redo of UndoHistory over this document; `apply` carries out the edit (with
    // carryOut) and sets the selection.
    std::optional<UndoEdit> Undo(const UndoHistory::Apply &apply);
    std::optional<UndoEdit> Redo(const UndoHistory::Apply &apply);

    // Puts the edit's text in place of its stretch of `doc`, with its formatting when it has it.
    static void carryOut(QTextDocument *doc, const UndoEdit &e);
    // Reads the text of `doc` in the editor's positions, a stretch at a time.
    static UndoHistory::Reader reader(const QTextDocument *doc);

private:
    QTextDocument *m_doc;
    UndoHistory m_history;
    DocumentMirror m_mirror;
};
