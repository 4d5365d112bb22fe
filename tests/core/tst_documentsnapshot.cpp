// A copy made a slice at a time is the document it copied, RTF for RTF, whatever was edited
// while it was being made: lists and tables that span slices, formats of paragraphs and
// characters, pictures.
#include "core/DocumentSnapshot.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <memory>

using Edit = std::function<void(QTextDocument *)>;
Q_DECLARE_METATYPE(Edit)

namespace {

void build(QTextDocument *doc)
{
    QTextCursor c(doc);
    QTextCharFormat bold, italic;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    for (int i = 0; i < 40; ++i) {
        QTextBlockFormat b;
        b.setAlignment(i % 3 == 0 ? Qt::AlignRight : i % 3 == 1 ? Qt::AlignCenter : Qt::AlignLeft);
        if (i)
            c.insertBlock(b);
        else
            c.setBlockFormat(b);
        c.insertText(QString("Paragraph %1 with ").arg(i));
        c.insertText("bold", bold);
        c.insertText(" and ", QTextCharFormat());
        c.insertText("italic words", italic);
        c.insertText(QString(" in it.").repeated(i % 5 + 1), QTextCharFormat());
        // One long paragraph, copied in pieces by small slices.
        for (int k = 0; i == 20 && k < 100; ++k)
            c.insertText(" long and", k % 2 ? bold : QTextCharFormat());
    }
    // A numbered list and a bulleted one, long enough to span several slices.
    for (auto style : {QTextListFormat::ListDecimal, QTextListFormat::ListDisc}) {
        c.insertBlock();
        QTextList *list = c.createList(style);
        for (int i = 0; i < 30; ++i) {
            if (i)
                c.insertBlock();
            c.insertText(QString("Item %1 of a list that goes on for a while").arg(i + 1));
        }
        list->format();
        c.insertBlock(QTextBlockFormat());
        c.setBlockFormat(QTextBlockFormat());
        c.insertText("After the list.");
    }
    c.insertBlock();
    QTextTable *table = c.insertTable(4, 3);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k)
            table->cellAt(r, k).firstCursorPosition().insertText(QString("cell %1,%2").arg(r).arg(k));
    c.movePosition(QTextCursor::End);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    doc->addResource(QTextDocument::ImageResource, QUrl("pic"), img);
    QTextImageFormat pic;
    pic.setName("pic");
    c.insertText("A picture: ");
    c.insertImage(pic);
    c.insertText(" and the end.");
}

QTextCursor at(QTextDocument *doc, int position)
{
    QTextCursor c(doc);
    c.setPosition(position);
    return c;
}

} // namespace

class TestDocumentSnapshot : public QObject {
    Q_OBJECT
private slots:
    void theCopyIsTheDocument_data()
    {
        QTest::addColumn<int>("slice");
        QTest::addColumn<int>("stepsBefore");  // steps taken before the edit
        QTest::addColumn<Edit>("edit");
        const Edit none = [](QTextDocument *) {};
        QTest::newRow("in one go") << 1000000 << 0 << none;
        QTest::newRow("a paragraph a slice") << 1 << 0 << none;
        QTest::newRow("small slices") << 100 << 0 << none;
        QTest::newRow("starting with a list") << 100 << 0 << Edit([](QTextDocument *d) {
            QTextCursor(d).createList(QTextListFormat::ListDecimal);
        });
        QTest::newRow("typing in a copied paragraph") << 300 << 5 << Edit([](QTextDocument *d) {
            QTextCursor c = at(d, 20);
            c.insertText("typed ");
        });
        QTest::newRow("bold over copied text") << 300 << 5 << Edit([](QTextDocument *d) {
            QTextCursor c = at(d, 30);
            c.setPosition(40, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setFontUnderline(true);
            c.mergeCharFormat(f);
        });
        QTest::newRow("Enter in a copied paragraph") << 300 << 5 << Edit([](QTextDocument *d) {
            QTextCursor c = at(d, 50);
            c.insertBlock();
        });
        QTest::newRow("alignment of a copied paragraph") << 300 << 5 << Edit([](QTextDocument *d) {
            QTextBlockFormat f;
            f.setAlignment(Qt::AlignJustify);
            at(d, 10).mergeBlockFormat(f);
        });
        QTest::newRow("deleting across the copied end") << 300 << 5 << Edit([](QTextDocument *d) {
            QTextCursor c = at(d, 600);
            c.setPosition(2500, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        });
        QTest::newRow("typing beyond the copy") << 300 << 2 << Edit([](QTextDocument *d) {
            QTextCursor c(d);
            c.movePosition(QTextCursor::End);
            c.insertText(" More at the end.");
        });
        QTest::newRow("an item added to a copied list") << 300 << 12 << Edit([](QTextDocument *d) {
            QTextCursor c(d->findBlockByNumber(45));
            c.movePosition(QTextCursor::EndOfBlock);
            c.insertBlock();
            c.insertText("A new item");
        });
        QTest::newRow("typing in a copied table cell") << 200 << 1000 << Edit([](QTextDocument *d) {
            QTextCursor c(d);
            c.movePosition(QTextCursor::End);
            for (QTextBlock b = d->lastBlock(); b.isValid(); b = b.previous())
                if (QTextCursor(b).currentTable()) {
                    QTextCursor(b).insertText("x");
                    break;
                }
        });
        QTest::newRow("Enter before a copied table") << 50 << 1000 << Edit([](QTextDocument *d) {
            at(d, 10).insertBlock();
        });
        QTest::newRow("typing in a long paragraph copied in pieces") << 100 << 14 << Edit([](QTextDocument *d) {
            QTextCursor c(d->findBlockByNumber(20));
            c.setPosition(c.position() + 60);
            c.insertText("typed");
        });
        QTest::newRow("Enter in a long paragraph copied in pieces") << 100 << 16 << Edit([](QTextDocument *d) {
            QTextCursor c(d->findBlockByNumber(20));
            c.setPosition(c.position() + 200);
            c.insertBlock();
        });
        QTest::newRow("everything replaced") << 300 << 5 << Edit([](QTextDocument *d) { d->setPlainText("new\ntext"); });
    }
    void theCopyIsTheDocument()
    {
        QFETCH(int, slice);
        QFETCH(int, stepsBefore);
        QFETCH(Edit, edit);
        QTextDocument doc;
        build(&doc);
        doc.documentLayout();   // a document reports its changes once it has a layout, as an editor's has
        DocumentSnapshot snapshot(&doc, slice);
        int steps = 0;
        for (; steps < stepsBefore && !snapshot.step(); ++steps) {
        }
        edit(&doc);
        while (!snapshot.step())
            QVERIFY(++steps < 100000);
        QVERIFY(snapshot.isComplete());
        std::unique_ptr<QTextDocument> copy(snapshot.take());
        QVERIFY(copy);
        QCOMPARE(copy->toRawText(), doc.toRawText());
        QCOMPARE(RtfWriter::write(copy.get()), RtfWriter::write(&doc));
        if (slice == 100)
            QVERIFY(steps > 10);
    }

    // What a file says of itself and of its pages comes through the copy, and so through
    // recovery: title, author, paper and margins, sections with their paper, page breaks.
    void theFilesOwnPartsComeThrough_data()
    {
        QTest::addColumn<int>("slice");
        QTest::newRow("in one go") << 1000000;
        QTest::newRow("a paragraph a slice") << 1;
        QTest::newRow("small slices") << 40;
    }
    void theFilesOwnPartsComeThrough()
    {
        QFETCH(int, slice);
        QByteArray rtf = "{\\rtf1\\ansi{\\info{\\title Quarterly report}{\\author Ann Author}}"
                         "\\paperw15840\\paperh12240\\margl1000\\margr1100\\margt1200\\margb1300\\landscape "
                         "\\sectd\\lndscpsxn\\pgwsxn15840\\pghsxn12240 ";
        for (int i = 0; i < 12; ++i) {
            if (i == 4)
                rtf += "\\page ";
            if (i == 7)
                rtf += "\\sect\\sectd\\pgwsxn11906\\pghsxn16838 ";
            rtf += "\\pard " + QByteArray(i == 10 ? "\\pagebb " : "") + "Paragraph " + QByteArray::number(i)
                   + " of the report, long enough to fill a slice or two.\\par ";
        }
        rtf += "}";
        QTextDocument doc;
        QVERIFY(RtfReader::read(rtf, &doc));
        doc.documentLayout();
        DocumentSnapshot snapshot(&doc, slice);
        for (int steps = 0; !snapshot.step();)
            QVERIFY(++steps < 100000);
        std::unique_ptr<QTextDocument> copy(snapshot.take());
        QVERIFY(copy);
        const QByteArray written = RtfWriter::write(copy.get());
        QCOMPARE(written, RtfWriter::write(&doc));
        // Read back as recovery reads it.
        QTextDocument back;
        QVERIFY(RtfReader::read(written, &back));
        QCOMPARE(back.metaInformation(QTextDocument::DocumentTitle), QString("Quarterly report"));
        QCOMPARE(back.property(TextFormats::DocumentAuthorProperty).toString(), QString("Ann Author"));
        QCOMPARE(back.property(TextFormats::DocumentPageProperty).value<QList<int>>(),
                 (QList<int>{15840, 12240, 1000, 1100, 1200, 1300, 1}));
        QStringList pages;
        for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            pages << QStringLiteral("%1 %2 %3 %4x%5")
                         .arg(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? "break" : "-")
                         .arg(f.boolProperty(TextFormats::SectionStartProperty) ? "section" : "-")
                         .arg(f.boolProperty(TextFormats::SectionLandscapeProperty) ? "landscape" : "-")
                         .arg(f.intProperty(TextFormats::SectionPageWidthProperty))
                         .arg(f.intProperty(TextFormats::SectionPageHeightProperty));
        }
        QStringList expected(12, "- - - 0x0");
        expected[0] = "- - landscape 15840x12240";
        expected[4] = "break - - 0x0";
        expected[7] = "break section - 11906x16838";
        expected[10] = "break - - 0x0";
        QCOMPARE(pages, expected);
    }
};

QTEST_MAIN(TestDocumentSnapshot)
#include "tst_documentsnapshot.moc"
