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
    // A picture from an RTF file that is not shown as read (metafiles, shown drawn; damaged
    // data): its control words and its bytes, so that saving writes it back unchanged.
    RtfPictureWordsProperty,                            // QByteArray, e.g. \wmetafile8\picw100...
    RtfPictureDataProperty,                             // QByteArray
    // On a list format: the number of the list's first item when the list goes on from the
    // one before it (long lists are read as several lists).
    ListStartProperty,                                  // int

    // Paragraph and page properties of RTF that Qt has no place for (fixed numbers, apart
    // from the run above).
    // On a character format: an underline kind Qt cannot draw (double, thick, word-only),
    // as its RTF word ("uldb"); drawn as the format's underline style.
    UnderlineKindProperty = QTextFormat::UserProperty + 0x200, // QByteArray
    // On a block format: the leader of each tab stop ('.', '-', '_', '=', 't' thick line,
    // ' ' none), in the order of tabPositions().
    TabLeadersProperty,                                 // QString
    // On the first block of a section after the first (the block also breaks the page).
    SectionStartProperty,                               // bool
    // On the first block of a section: its page, when the file gives it.
    SectionLandscapeProperty,                           // bool
    SectionPageWidthProperty,                           // int, twips
    SectionPageHeightProperty,                          // int, twips

    // On an image format: the picture's own file (JPEG, PNG, GIF, WMF, EMF) as it was read or
    // inserted, written back byte for byte (see KeptPicture).
    PictureBytesProperty = QTextFormat::UserProperty + 0x480, // QByteArray
    PictureKindProperty,                                // int, KeptPicture::Kind
    // The RTF size words it came with (\picw ... \picscaley), kept while its shown size stays.
    PictureSizeWordsProperty,                           // QByteArray
};

// Names of document properties (QObject::property of the QTextDocument) read from and written
// to an RTF file: its author ({\info}; the title is the document's DocumentTitle) and its
// page (\paperw \paperh \margl \margr \margt \margb \landscape, as a QList<int> in that order).
inline constexpr char DocumentAuthorProperty[] = "corvinaAuthor";
inline constexpr char DocumentPageProperty[] = "corvinaPage";

inline double twipsToDoc(double twips) { return twips / TwipsPerDocUnit; }
inline int docToTwips(double units) { return int(qRound64(units * TwipsPerDocUnit)); }

// Sets the exact offset and the visible baseline shift for a font of `pointSize`.
void setCharOffset(QTextCharFormat &fmt, int twips, double pointSize);
int charOffset(const QTextCharFormat &fmt);

// `fmt` as a format for text: without the properties of a picture (Qt's and the kept
// picture's), which text written after a picture would otherwise take over.
QTextCharFormat textFormatOf(QTextCharFormat fmt);
bool hasPictureProperties(const QTextCharFormat &fmt);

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
