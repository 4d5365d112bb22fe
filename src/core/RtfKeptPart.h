#pragma once
#include <QByteArray>
#include <QString>

// A part of an RTF file that lives outside the body text: a note, a header or footer, a
// comment, a text box. `raw` is the group exactly as the file held it.
struct RtfKeptPart {
    enum Kind : int {
        Footnote, Endnote, Comment, TextBox,
        Header, HeaderLeft, HeaderRight, HeaderFirst, Footer, FooterLeft, FooterRight, FooterFirst
    };
    Kind kind = Footnote;
    QByteArray raw;
    QString text;     // its plain text
    QString author;   // comments: {\*\atnauthor}
    QString initials; // comments: {\*\atnid}
    QString ref;      // comments: {\*\atnref}, which names the range of {\*\atrfstart}
    QString date;     // comments: {\*\atndate} as written (Word's packed date, or a writer's own text)

    static bool isPage(Kind k) { return k >= Header; }
    static bool isNote(Kind k) { return k == Footnote || k == Endnote || k == Comment; }
};
