#include "core/RtfNotesArea.h"

#include "core/RtfParts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

const QString RtfNotesArea::NotesHeading = QStringLiteral("Notes");
const QString RtfNotesArea::CommentsHeading = QStringLiteral("Comments");

namespace {

void heading(QTextCursor &c, const QString &text)
{
    QTextBlockFormat bf;
    bf.setProperty(RtfParts::NotesAreaProperty, int(RtfParts::NotesHeading));
    bf.setProperty(RtfParts::NotesHeadingProperty, text);
    bf.setTopMargin(12);
    // A rule above the area sets it apart from the text.
    bf.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    QTextCharFormat cf;
    cf.setFontWeight(QFont::Bold);
    c.insertBlock(bf, cf);
    c.insertText(text, cf);
}

// Drops the space the file put between its own mark and the note's text.
void trimLead(QTextDocument *doc)
{
    QTextCursor c(doc);
    const QString text = doc->begin().text();
    int n = 0;
    while (n < text.size() && (text[n] == '\t' || text[n] == ' ' || text[n] == QChar(0xA0)))
        ++n;
    if (n) {
        c.setPosition(n, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

// A fragment brings its pictures' formats but not their images: the note's pictures were
// decoded into its own document.
void copyImages(const QTextDocument &from, QTextDocument *to)
{
    for (QTextBlock b = from.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            const QVariant image = from.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                to->addResource(QTextDocument::ImageResource, name, image);
        }
}

void note(QTextCursor &c, RtfNotesArea::Note &n)
{
    QTextBlockFormat bf;
    bf.setProperty(RtfParts::NotesAreaProperty, int(RtfParts::NotesContent));
    bf.setProperty(RtfParts::PartKeyProperty, n.key);
    c.insertBlock(bf, QTextCharFormat());
    const int first = c.block().blockNumber();
    c.insertText(n.label, RtfParts::labelFormat(n.kind, n.key, n.label));
    c.insertText(QStringLiteral(" "), QTextCharFormat());
    if (n.doc) {
        trimLead(n.doc.get());
        copyImages(*n.doc, c.document());
        c.insertFragment(QTextDocumentFragment(n.doc.get()));
    }
    // Every paragraph of the note, those it brought included, belongs to it.
    QTextDocument *doc = c.document();
    for (QTextBlock b = doc->findBlockByNumber(first); b.isValid() && b.blockNumber() <= c.blockNumber(); b = b.next()) {
        QTextCursor bc(b);
        QTextBlockFormat f = b.blockFormat();
        f.setProperty(RtfParts::NotesAreaProperty, int(RtfParts::NotesContent));
        f.setProperty(RtfParts::PartKeyProperty, n.key);
        bc.setBlockFormat(f);
    }
}

} // namespace

void RtfNotesArea::append(QTextDocument *doc, std::vector<Note> &notes)
{
    if (notes.empty())
        return;
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    bool notesDone = false;
    for (Note &n : notes)
        if (n.kind != RtfKeptPart::Comment) {
            if (!notesDone)
                heading(c, NotesHeading);
            notesDone = true;
            note(c, n);
        }
    bool commentsDone = false;
    for (Note &n : notes)
        if (n.kind == RtfKeptPart::Comment) {
            if (!commentsDone)
                heading(c, CommentsHeading);
            commentsDone = true;
            note(c, n);
        }
}

int RtfNotesArea::bodyEnd(const QTextDocument *doc)
{
    if (!doc)
        return -1;
    // The area is the run of its paragraphs that ends the document.
    QTextBlock b = doc->lastBlock();
    if (!b.blockFormat().hasProperty(RtfParts::NotesAreaProperty))
        return -1;
    while (b.isValid() && b.blockFormat().hasProperty(RtfParts::NotesAreaProperty))
        b = b.previous();
    return b.isValid() ? b.position() + b.length() - 1 : -1;
}
