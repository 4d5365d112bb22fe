#include "core/RtfReader.h"

#include "core/RtfDocBuilder.h"
#include "core/RtfParser.h"
#include "core/RtfTables.h"
#include "core/TextFormats.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

bool RtfReader::looksLikeRtf(const QByteArray &bytes)
{
    // Exactly at the start: a text file whose text only begins so after blanks or a mark is
    // the plain text it was saved as.
    return bytes.startsWith("{\\rtf");
}

// RTF handed over as such (the clipboard, a caller that knows) may come after a mark or blanks.
static bool startsAsRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc, QString *error)
{
    if (!doc)
        return false;
    if (!startsAsRtf(rtf)) {
        if (error)
            *error = QCoreApplication::translate("RtfReader", "The file is not in RTF format.");
        return false;
    }
    // Like setHtml(), a load starts a fresh undo history; recording every run would cost
    // time and memory for nothing. One edit block: the document reports one change.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    all.setBlockFormat(QTextBlockFormat());
    all.setBlockCharFormat(QTextCharFormat());
    all.setCharFormat(QTextCharFormat());
    // No copy of the bytes from the brace on: a file can be large.
    RtfTables tables;
    RtfDocBuilder builder(doc, &tables);
    RtfParser parser(rtf, qMax<qsizetype>(0, rtf.indexOf('{')), &tables, &builder);
    parser.run();
    parser.parts().finish(doc);
    doc->setMetaInformation(QTextDocument::DocumentTitle, tables.title.trimmed());
    doc->setProperty(TextFormats::DocumentAuthorProperty, tables.author.trimmed());
    const RtfTables::Page &page = tables.page;
    doc->setProperty(TextFormats::DocumentPageProperty,
                     page.width > 0 && page.height > 0
                         ? QVariant::fromValue(QList<int>{page.width, page.height, page.left, page.right,
                                                          page.top, page.bottom, int(page.landscape)})
                         : QVariant());
    all.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}
