// Tables read from RTF are edited as tables in a document window: typing, Enter and Tab in
// cells, copying and pasting a table, Undo and Redo, and saving keeps the table.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"
#include "support/TableQueries.h"

#include <QApplication>
#include <QTest>
#include <QTextTable>

using namespace TableQueries;

namespace {

const QByteArray Sample = "{\\rtf1\\ansi before\\par"
                          "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a1\\cell b1\\cell\\row"
                          "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\pard\\intbl ab2\\cell\\cell\\row"
                          "\\pard after\\par}";

QString outline(const QTextDocument *doc)
{
    QStringList all;
    for (const QTextTable *t : outerTables(*doc))
        all << describe(t);
    return all.join(" || ");
}

void caretInto(RichTextBox *t, const QString &cellText)
{
    const QTextTableCell cell = cellWith(*t->document(), cellText);
    QVERIFY(cell.isValid());
    QTextCursor c = cell.lastCursorPosition();
    t->setTextCursor(c);
}

} // namespace

class TestTableEditing : public QObject, public FrameFixture {
    Q_OBJECT
private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void typingAndEnterStayInTheCell()
    {
        RichTextBox *t = startDocument()->Text1;
        QVERIFY(t->LoadBytes(Sample));
        QCOMPARE(outline(t->document()), QString("a1|b1 / ab2{1x2}"));
        caretInto(t, "a1");
        QTest::keyClicks(t, "x");
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, "y");
        QCOMPARE(outline(t->document()), QString("a1x/y|b1 / ab2{1x2}"));
        // The positions count every cell as a paragraph.
        QCOMPARE(TextPositions::externalLength(t->document()), int(t->Text().size()));
        QCOMPARE(t->Text().mid(t->SelStart() - 1, 1), QString("y"));
    }

    void tabGoesFromCellToCell()
    {
        RichTextBox *t = startDocument()->Text1;
        QVERIFY(t->LoadBytes(Sample));
        caretInto(t, "a1");
        QTest::keyClick(t, Qt::Key_Tab);
        QCOMPARE(t->textCursor().selectedText(), QString("b1"));
        QTest::keyClick(t, Qt::Key_Tab); // over the merged cell's second column
        QCOMPARE(t->textCursor().selectedText(), QString("ab2"));
        QTest::keyClick(t, Qt::Key_Backtab);
        QCOMPARE(t->textCursor().selectedText(), QString("b1"));
        caretInto(t, "ab2");
        QTest::keyClick(t, Qt::Key_Tab); // the last cell: a new row
        QTest::keyClicks(t, "new");
        QCOMPARE(outline(t->document()), QString("a1|b1 / ab2{1x2} / new|"));
        QVERIFY(!t->Text().contains('\t'));
        // Outside tables Tab types a tab.
        t->setTextCursor(QTextCursor(t->document()));
        QTest::keyClick(t, Qt::Key_Tab);
        QVERIFY(t->Text().startsWith("\tbefore"));
    }

    void undoAndRedoKeepTheTable()
    {
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        QVERIFY(t->LoadBytes(Sample));
        const QString loaded = outline(t->document());
        caretInto(t, "b1");
        QTest::keyClicks(t, "zz");
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(outline(t->document()), QString("a1|b1zz / ab2{1x2}"));
        for (int i = 0; i < 3; ++i) // each key one entry
            doc->Undo();
        QCOMPARE(outline(t->document()), loaded);
        for (int i = 0; i < 3; ++i)
            doc->Redo();
        QCOMPARE(outline(t->document()), QString("a1|b1zz / ab2{1x2}"));
    }

    void copiedTablePastesAsATable()
    {
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        QVERIFY(t->LoadBytes(Sample));
        QTextCursor all(t->document());
        all.select(QTextCursor::Document);
        t->setTextCursor(all);
        t->WmCopy();
        QTextCursor end(t->document());
        end.movePosition(QTextCursor::End);
        t->setTextCursor(end);
        t->WmPaste();
        QCOMPARE(outline(t->document()), QString("a1|b1 / ab2{1x2} || a1|b1 / ab2{1x2}"));
        doc->Undo();
        QCOMPARE(outline(t->document()), QString("a1|b1 / ab2{1x2}"));
        // Saved and read again: both tables.
        doc->Redo();
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(t->document()), &back));
        QCOMPARE(outline(&back), outline(t->document()));
    }
};

QTEST_MAIN(TestTableEditing)
#include "tst_tableediting.moc"
