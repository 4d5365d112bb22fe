#pragma once
#include <QString>

class QTextDocument;

// What hovering a comment shows: its author and date as the file gave them and its text as it
// is now in the notes area, for the comment's range, its mark or its label.
class RtfCommentTip {
public:
    // The tip (rich text) for the character at `position`; empty where no comment is.
    static QString at(const QTextDocument *doc, int position);
    // A {\*\atndate} as the user reads it: Word's packed date and time in the locale's short
    // form; other text as it was written; empty for none.
    static QString dateText(const QString &atndate);
};
