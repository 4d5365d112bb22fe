#pragma once
#include <QString>

// One history entry: the caret and text length right after a change, and the text itself kept
// as the one stretch in which it differs from the previous entry's text. Texts are rebuilt from
// a neighbour on demand, so an entry costs the size of its change, not the size of the document.
class UndoElement {
public:
    int SelStart = 0;
    int TextLen = 0;

    // Where the stretch starts, what the previous text had there and what this one has.
    int at = 0;
    QString removed;
    QString inserted;

    static UndoElement between(const QString &previous, const QString &text, int selStart);

    // This entry's text from the previous entry's text, and the reverse.
    QString forward(const QString &previous) const;
    QString backward(const QString &text) const;

    // Memory the entry holds, its own size included.
    qsizetype bytesHeld() const;
};
