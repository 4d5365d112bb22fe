#pragma once
#include "core/StretchFormat.h"

#include <QString>
#include <memory>

// One edit worked out by the undo history, for the document window to carry out in this order:
//   the stretch [start, start + length) replaced by text (with its formatting when it has it,
//   see DocumentHistory::carryOut), then SelStart = selStart, SelLength = selLength
// Positions are already clamped to the text and never fall between CR and LF, so the editor
// takes them as they are.
class UndoEdit {
public:
    int start = 0;
    int length = 0;
    QString text;
    // The formatting `text` had, when known: the edit then puts the stretch back exactly.
    std::shared_ptr<const StretchFormat> format;
    int selStart = 0;
    int selLength = 0;
    // Keep the selection hidden while the edit is made.
    bool hideSelection = false;

    // The plain text after the edit, as the editor would produce it from `current`.
    QString applyTo(const QString &current) const;

    // The editor's reading of a position: clamped to the text, and moved back to the line end
    // when it falls between CR and LF.
    static int snap(const QString &text, int pos);
    // What the editor stores for inserted text: every line break as CR LF.
    static QString crlf(const QString &text);
};
