#pragma once
#include "core/StretchFormat.h"

#include <QString>
#include <memory>

// One history entry: the caret and text length right after a change, and the change itself
// kept as the one stretch in which the text differs from the previous entry's, with what the
// stretch held before and after. An entry costs the size of its change, not of the document.
class UndoElement {
public:
    int SelStart = 0;
    int TextLen = 0;

    // Where the stretch starts, what the previous text had there and what this one has.
    int at = 0;
    QString removed;
    QString inserted;
    // Their formatting, for entries taken from the document (none for plain-text entries).
    std::shared_ptr<const StretchFormat> removedFormat;
    std::shared_ptr<const StretchFormat> insertedFormat;

    static UndoElement between(const QString &previous, const QString &text, int selStart);

    // This entry's text from the previous entry's text, and the reverse.
    QString forward(const QString &previous) const;
    QString backward(const QString &text) const;

    // Memory the entry holds, its own size included.
    qsizetype bytesHeld() const;
};
