#pragma once
#include <QTextCharFormat>
#include <QTextFormat>

class QTextBlock;
class QTextDocument;
class QTextList;

// How the editor's document stores what the rich-text members read and write, shared by the
// control, the RTF reader and writer and the commands.
//
// Units: indents are stored as block margins (RTF \li \ri \fi are twips; the control's
// `SelIndent` reads them in points); the document lays out in units of
// 1/96 inch, so one document unit is 15 twips. `SelCharOffset` is twips too (55 = 2.75 pt
// raised); it is kept exactly in CharOffsetProperty and drawn as a baseline shift.
namespace TextFormats {

constexpr double TwipsPerDocUnit = 15.0;
constexpr int HangingIndentTwips = 360;

enum Property {
    CharOffsetProperty = QTextFormat::UserProperty + 1, // int, twips, positive raises
    ObjectFileProperty,                                 // QString, file name of an embedded object
    // A picture from an RTF file that is not shown as read (metafiles, damaged data): its
    // control words and its bytes, so that saving writes it back unchanged.
    RtfPictureWordsProperty,                            // QByteArray, e.g. \wmetafile8\picw100...
    RtfPictureDataProperty,                             // QByteArray
    // On a list format: the number of the list's first item when the list goes on from the
    // one before it (long lists are read as several lists).
    ListStartProperty,                                  // int
};

inline double twipsToDoc(double twips) { return twips / TwipsPerDocUnit; }
inline int docToTwips(double units) { return int(qRound64(units * TwipsPerDocUnit)); }

// Sets the exact offset and the visible baseline shift for a font of `pointSize`.
void setCharOffset(QTextCharFormat &fmt, int twips, double pointSize);
int charOffset(const QTextCharFormat &fmt);

// Corvina's links: blue, underlined, carrying the address.
void makeLink(QTextCharFormat &fmt, const QString &href);

// The marker of item `n` of a numbered list, as QTextList::itemText() gives it ("3.", "c.").
QString listNumberText(QTextListFormat::Style style, int n);
// The marker of `block` in `list`, counting on from ListStartProperty when the list goes on
// from the one before it.
QString listItemText(const QTextList *list, const QTextBlock &block);
// Joins the lists that go on from one another back into one, up to `maxItems` items a list, for
// a copy that Qt lays out itself (printing), whose markers know nothing of a carried-on start.
// Each item added costs Qt a pass over the list, hence the bound.
void joinListRuns(QTextDocument *doc, int maxItems);

} // namespace TextFormats
