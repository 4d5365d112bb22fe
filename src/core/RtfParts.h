#pragma once
#include "core/RtfKeptPart.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextDocument;
class QTextBlockFormat;
struct RtfCharState;
struct RtfParaState;
struct RtfTables;

// How the document holds the parts of an RTF file outside its body text.
//
// Footnotes, endnotes and comments: a mark in the text (an "anchor", e.g. a raised "1"), whose
// characters are display only, and the note's paragraphs in the notes area at the end of the
// document, tied to the anchor by a key. The writer writes the note from those paragraphs.
// Text boxes: an anchor showing their text, carrying the group's bytes, written back as they
// came. Headers and footers: a document property, written back as they came, printed.
// Comment ranges and hidden text: character formats, drawn with a decoration the writer drops.
class RtfParts {
public:
    enum Property {
        // On anchor characters.
        PartKindProperty = QTextFormat::UserProperty + 0x300, // int, RtfKeptPart::Kind
        PartKeyProperty,        // int, ties an anchor to its paragraphs in the notes area
        PartMarkProperty,       // QString, the characters shown for the anchor or note label
        PartRawProperty,        // QByteArray, the group as read
        PartAuthorProperty,     // QString
        PartInitialsProperty,   // QString
        PartRefProperty,        // QString
        NoteLabelProperty,      // bool: the label before a note's text in the notes area
        CommentRangeProperty,   // QString, the ref of the comment on this text
        HiddenTextProperty,     // bool: \v
        DisplayUnderlineProperty,  // bool: the underline only shows hidden text
        DisplayBackgroundProperty, // bool: the background only shows a comment range
        // On blocks of the notes area.
        NotesAreaProperty,      // int, NotesRole
        NotesHeadingProperty,   // QString, the text a heading was made with
        // On a block: the words that place it in a frame (\posx1440\absw2880 ...), as read.
        FrameWordsProperty,     // QByteArray
        // On comment anchors.
        PartDateProperty,       // QString, {\*\atndate} as read
    };
    enum NotesRole { NotesHeading = 1, NotesContent = 2 };

    // The formats the reader gives anchors, labels, comment ranges and hidden text.
    static QTextCharFormat anchorFormat(const RtfKeptPart &part, int key, const QString &mark);
    static QTextCharFormat labelFormat(RtfKeptPart::Kind kind, int key, const QString &mark);
    static QTextCharFormat commentRangeFormat(const QString &ref);
    static QTextCharFormat hiddenFormat();
    // Adds to a run's format what `cs` says beyond plain character properties.
    static void decorate(QTextCharFormat &f, const RtfCharState &cs, const RtfTables &tables);
    static void decorateBlock(QTextBlockFormat &bf, const RtfParaState &ps, const RtfTables &tables);
    // The format without the decorations that only show a part.
    static QTextCharFormat forWriting(const QTextCharFormat &f);
    // Whether a run's format is an anchor, a label or a comment range.
    static bool isPartFormat(const QTextCharFormat &f);
    // The format for text typed right after an anchor: the anchor's, without what makes it one
    // (raised, highlighted, tied to its note).
    static QTextCharFormat typedAfter(const QTextCharFormat &anchor);

    // The text shown for note `n` (1-based) of `kind`: "1", "i", "[AB1]".
    static QString markText(RtfKeptPart::Kind kind, int n, const QString &initials = QString());
    // The characters of `text` that are not the display characters of `mark`, matched in order.
    static QString beyondMark(QStringView text, QStringView mark);

    // Headers and footers of the document, as read.
    static void setPageParts(QTextDocument *doc, const QList<RtfKeptPart> &parts);
    static QList<RtfKeptPart> pageParts(const QTextDocument *doc);
    // The plain text printed as the document's header (or footer); empty when it has none.
    static QString pageText(const QTextDocument *doc, bool header);
    // The page setup's expanded header (or footer) with the document's own: the setup's first
    // in a header, last in a footer; line breaks as CR LF.
    static QString withPageText(const QString &fromSetup, const QTextDocument *doc, bool header);

    // Names of the kinds of parts the document keeps without showing them ("text boxes").
    static QStringList keptKinds(const QTextDocument *doc);
    // What Save tells the user about them, once per save.
    static QString keptMessage(const QString &caption, const QStringList &kinds);
    static QString kindName(RtfKeptPart::Kind kind);
};
