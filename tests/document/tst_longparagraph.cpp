#include "core/EditorLayout.h"
#include "core/TextPositions.h"
#include "document/RichTextBox.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// A paragraph long enough to be laid out in pieces behaves in the control as in a plain
// QTextEdit: caret keys, the caret kept in view, line numbers; loading such a file shows the
// busy cursor and reports the caret once.
namespace {

QString longParagraph()
{
    static const QStringList words =
        QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor").split(' ');
    QRandomGenerator g(7);
    QString text = "Before.\r\n";
    while (text.size() < EditorLayout::LongBlockChars + 8000)
        text += words[int(g.bounded(quint32(words.size())))] + ' ';
    return text + "\r\nAfter.";
}

struct Pair {
    RichTextBox ours;
    QTextEdit qt;
    Pair()
    {
        for (QTextEdit *e : {static_cast<QTextEdit *>(&ours), &qt}) {
            e->document()->setDefaultFont(QFont("Times New Roman", 12));
            e->resize(420, 300);
            e->show();
        }
        ours.setText(longParagraph());
        qt.document()->setPlainText(TextPositions::toDocumentText(longParagraph()));
        qt.document()->documentLayout()->documentSize(); // Qt lays out lazily: all of it now
        qt.setTextCursor(QTextCursor(qt.document()));
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        QVERIFY(ours.editorLayout()->isLong(ours.document()->findBlockByNumber(1)));
    }
    void press(const QKeySequence &keys)
    {
        for (QTextEdit *e : {static_cast<QTextEdit *>(&ours), &qt}) {
            QTest::keySequence(e, keys);
            QApplication::processEvents();
        }
    }
};

} // namespace

class TestLongParagraph : public QObject {
    Q_OBJECT
private slots:
    void keysMoveAsInQt()
    {
        Pair p;
        QTextCursor c(p.qt.document());
        c.setPosition(40);
        p.qt.setTextCursor(c);
        c = QTextCursor(p.ours.document());
        c.setPosition(40);
        p.ours.setTextCursor(c);
        const QKeySequence keys[] = {
            QKeySequence::MoveToNextLine,     QKeySequence::MoveToNextLine, QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToNextLine,     QKeySequence::MoveToStartOfLine, QKeySequence::SelectNextLine,
            QKeySequence::SelectEndOfLine,    QKeySequence::MoveToNextPage, QKeySequence::MoveToNextPage,
            QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousPage, QKeySequence::MoveToEndOfDocument,
            QKeySequence::MoveToPreviousLine, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToNextLine,     QKeySequence::MoveToNextLine,
        };
        for (const QKeySequence &k : keys) {
            p.press(k);
            QCOMPARE(p.ours.textCursor().position(), p.qt.textCursor().position());
            QCOMPARE(p.ours.textCursor().anchor(), p.qt.textCursor().anchor());
        }
    }

    // Typing far into the paragraph keeps the caret in view, as Qt's control scrolls for it.
    void caretStaysInView()
    {
        Pair p;
        p.press(QKeySequence::MoveToEndOfDocument);
        p.press(QKeySequence::MoveToPreviousLine);
        for (QTextEdit *e : {static_cast<QTextEdit *>(&p.ours), &p.qt})
            QTest::keyClicks(e, "typed words ");
        QApplication::processEvents();
        QCOMPARE(p.ours.verticalScrollBar()->value(), p.qt.verticalScrollBar()->value());
    }

    void lineNumbersAsInQt()
    {
        Pair p;
        p.qt.document()->documentLayout()->documentSize(); // all of Qt's lines
        int lines = 0;
        for (QTextBlock b = p.qt.document()->begin(); b.isValid(); b = b.next())
            lines += b.layout()->lineCount();
        QCOMPARE(p.ours.GetLineCount(), lines);
        const QString text = p.ours.Text();
        for (int pos = 0; pos < text.size(); pos += 997) {
            const int docPos = TextPositions::toDocument(p.qt.document(), pos);
            const QTextBlock b = p.qt.document()->findBlock(docPos);
            int line = 0;
            for (QTextBlock x = p.qt.document()->begin(); x != b; x = x.next())
                line += x.layout()->lineCount();
            const QTextLine l = b.layout()->lineForTextPosition(docPos - b.position());
            line += l.lineNumber();
            QCOMPARE(p.ours.GetLineFromChar(pos), line);
            QCOMPARE(p.ours.LineIndex(line),
                     TextPositions::toExternal(p.qt.document(), b.position() + l.textStart()));
        }
    }

    // The character under a point, as the link handler asks for it, is Qt's.
    void characterUnderAPointAsInQt()
    {
        Pair p;
        p.press(QKeySequence::MoveToNextPage);
        p.press(QKeySequence::MoveToNextPage);
        QTextDocument *qt = p.qt.document();
        QCOMPARE(p.ours.textCursor().position(), p.qt.textCursor().position());
        QCOMPARE(p.ours.verticalScrollBar()->value(), p.qt.verticalScrollBar()->value());
        for (int y = 3; y < 290; y += 17)
            for (int x = 2; x < 410; x += 23) {
                const QPoint pixel(x, y);
                const QPointF at = pixel + QPointF(p.qt.horizontalScrollBar()->value(), p.qt.verticalScrollBar()->value());
                const int gap = qMax(0, qt->documentLayout()->hitTest(at, Qt::FuzzyHit));
                const QTextBlock b = qt->findBlock(gap);
                const QTextLayout *l = b.layout();
                const QPointF local = at - l->position();
                QTextLine line = l->lineAt(l->lineCount() - 1);
                for (int i = 0; i < l->lineCount(); ++i)
                    if (local.y() < l->lineAt(i).rect().bottom()) {
                        line = l->lineAt(i);
                        break;
                    }
                const int expected = b.position() + line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
                QCOMPARE(p.ours.CharFromPos(pixel), TextPositions::toExternal(qt, expected));
            }
    }

    void loadShowsBusyAndReportsTheCaretOnce()
    {
        TestEnv env;
        const QString path = env.path("long.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(longParagraph().repeated(60).toUtf8());
        f.close();
        QVERIFY(f.size() >= RichTextBox::LongFileBytes);
        RichTextBox t;
        QSignalSpy moves(&t, &RichTextBox::SelChange);
        QVERIFY(t.LoadFile(path, RichTextBox::TextType));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(t.SelStart(), 0);
        QCOMPARE(env.busy.begun, QStringList{"+Opening long.txt"});
        QCOMPARE(env.busy.progress.last(), 100);
        QCOMPARE(env.busy.ended, 1);
        QVERIFY(env.busy.cursorWasBusy);
        // A small file needs none of it.
        QFile small(env.path("small.txt"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write("a few words");
        small.close();
        QVERIFY(t.LoadFile(small.fileName(), RichTextBox::TextType));
        QCOMPARE(env.busy.begun.size(), 1);
    }
};

QTEST_MAIN(TestLongParagraph)
#include "tst_longparagraph.moc"
