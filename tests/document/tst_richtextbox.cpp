#include "document/RichTextBox.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextPositions.h"
#include "document/ObjectInsert.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextLayout>
#include <QTest>
#include <QTextTable>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Selects [start, start+len) in caller positions.
static void select(RichTextBox &t, int start, int len)
{
    t.setSelStart(start);
    t.setSelLength(len);
}

class TestRichTextBox : public QObject {
    Q_OBJECT
private slots:
    void textAndSelectionUseCrLf()
    {
        RichTextBox t;
        t.setText("abcd\r\nefgh");
        QCOMPARE(t.Text(), QString("abcd\r\nefgh"));
        select(t, 2, 6);
        QCOMPARE(t.SelStart(), 2);
        QCOMPARE(t.SelLength(), 6);
        QCOMPARE(t.SelText(), QString("cd\r\nef"));
        t.setSelText("X\r\nY");
        QCOMPARE(t.Text(), QString("abX\r\nYgh"));
        QCOMPARE(t.SelStart(), 6);  // caret after the inserted text
        QCOMPARE(t.SelLength(), 0);
    }

    void selLengthStopsAtEnd()
    {
        RichTextBox t;
        t.setText("abc");
        select(t, 1, 100);
        QCOMPARE(t.SelLength(), 2);
        t.setSelStart(50);
        QCOMPARE(t.SelStart(), 3);
    }

    void charFormatsReadMixedAsNoValue_data()
    {
        QTest::addColumn<QString>("property");
        QTest::newRow("bold") << "bold";
        QTest::newRow("italic") << "italic";
        QTest::newRow("underline") << "underline";
        QTest::newRow("strike") << "strike";
    }
    void charFormatsReadMixedAsNoValue()
    {
        QFETCH(QString, property);
        RichTextBox t;
        t.setText("plain bold");
        auto set = [&](bool on) {
            if (property == "bold") t.setSelBold(on);
            else if (property == "italic") t.setSelItalic(on);
            else if (property == "underline") t.setSelUnderline(on);
            else t.setSelStrikeThru(on);
        };
        auto get = [&]() {
            if (property == "bold") return t.SelBold();
            if (property == "italic") return t.SelItalic();
            if (property == "underline") return t.SelUnderline();
            return t.SelStrikeThru();
        };
        select(t, 6, 4);
        set(true);
        QCOMPARE(get(), std::optional<bool>(true));
        select(t, 0, 5);
        QCOMPARE(get(), std::optional<bool>(false));
        select(t, 3, 5);
        QVERIFY(!get().has_value());
        select(t, 7, 0);  // caret inside the run reads the run
        QCOMPARE(get(), std::optional<bool>(true));
    }

    void fontNameSizeAndColour()
    {
        RichTextBox t;
        t.setText("one two");
        select(t, 0, 3);
        t.setSelFontName("DejaVu Sans");
        t.setSelFontSize(20);
        t.setSelColor(QColor(200, 0, 0));
        QCOMPARE(t.SelFontName(), std::optional<QString>("DejaVu Sans"));
        QCOMPARE(t.SelFontSize(), std::optional<double>(20));
        QCOMPARE(t.SelColor(), std::optional<QColor>(QColor(200, 0, 0)));
        select(t, 0, 7);
        QVERIFY(!t.SelFontName());
        QVERIFY(!t.SelFontSize());
        QVERIFY(!t.SelColor());
    }

    void paragraphFormats()
    {
        RichTextBox t;
        t.setText("one\r\ntwo\r\nthree");
        select(t, 0, 0);
        t.setSelAlignment(RichTextBox::AlignCenter);
        QCOMPARE(t.SelAlignment(), std::optional<int>(RichTextBox::AlignCenter));
        select(t, 5, 0);
        QCOMPARE(t.SelAlignment(), std::optional<int>(RichTextBox::AlignLeft));
        select(t, 0, 6);
        QVERIFY(!t.SelAlignment());
        t.setSelAlignment(RichTextBox::AlignRight);
        QCOMPARE(t.SelAlignment(), std::optional<int>(RichTextBox::AlignRight));

        select(t, 5, 6);  // "two" and "three"
        t.setSelBullet(true);
        QCOMPARE(t.SelBullet(), std::optional<bool>(true));
        select(t, 0, 6);
        QVERIFY(!t.SelBullet());
        select(t, 5, 0);
        t.setSelBullet(false);
        QCOMPARE(t.SelBullet(), std::optional<bool>(false));

        select(t, 0, 0);
        t.setSelIndent(5);
        QCOMPARE(t.SelIndent(), std::optional<double>(5));
        t.setSelHangingIndent(true);
        QCOMPARE(t.SelHangingIndent(), std::optional<bool>(true));
        t.setSelHangingIndent(false);
        QCOMPARE(t.SelHangingIndent(), std::optional<bool>(false));
    }

    void charOffsetIsExactAndSurvivesResize()
    {
        RichTextBox t;
        t.setText("E = mc2");
        select(t, 6, 1);
        t.setSelCharOffset(55);
        QCOMPARE(t.SelCharOffset(), std::optional<int>(55));
        t.setSelFontSize(30);
        QCOMPARE(t.SelCharOffset(), std::optional<int>(55));
        select(t, 5, 2);
        QVERIFY(!t.SelCharOffset());
        select(t, 6, 1);
        t.setSelCharOffset(-55);
        QCOMPARE(t.SelCharOffset(), std::optional<int>(-55));
        t.setSelCharOffset(0);
        QCOMPARE(t.SelCharOffset(), std::optional<int>(0));
    }

    void findSelectsTheMatch_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << 0 << -1 << 0;
        QTest::newRow("after a line break") << 1 << -1 << 10;
        QTest::newRow("end before match") << 1 << 9 << -1;
        QTest::newRow("past end") << 20 << -1 << -1;
    }
    void findSelectsTheMatch()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, expected);
        RichTextBox t;
        t.setText("cat\r\ndog\r\ncat");
        QCOMPARE(t.Find("cat", start, end), expected);
        if (expected >= 0) {
            QCOMPARE(t.SelStart(), expected);
            QCOMPARE(t.SelLength(), 3);
        }
    }

    void linesAndLineIndex()
    {
        RichTextBox t;
        t.SetTargetDevice(1);
        t.resize(400, 300);
        t.show();
        t.setText("abcd\r\nefgh\r\n\r\nij");
        QCOMPARE(t.GetLineCount(), 4);
        QCOMPARE(t.GetLineFromChar(0), 0);
        QCOMPARE(t.GetLineFromChar(9), 1);
        QCOMPARE(t.GetLineFromChar(14), 3);
        QCOMPARE(t.LineIndex(1), 6);
        QCOMPARE(t.LineIndex(3), 14);
        QCOMPARE(t.LineIndex(9), -1);
    }

    void wrappedLinesCount()
    {
        RichTextBox t;
        t.resize(120, 300);
        t.show();
        t.setText(QString("word ").repeated(60));
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QVERIFY(t.GetLineCount() > 1);
        t.SetTargetDevice(1);
        QApplication::processEvents();
        QCOMPARE(t.GetLineCount(), 1);
    }

    void changeAndSelChangeSignals()
    {
        RichTextBox t;
        int changes = 0, selChanges = 0;
        connect(&t, &RichTextBox::Change, [&] { ++changes; });
        connect(&t, &RichTextBox::SelChange, [&] { ++selChanges; });
        t.setSelText("abc");
        QVERIFY(changes >= 1);
        int before = selChanges;
        t.setSelStart(1);
        QVERIFY(selChanges > before);
        // Extending the selection moves the caret and the selection: one SelChange.
        before = selChanges;
        QTest::keyClick(&t, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(selChanges, before + 1);
        QVERIFY(t.DataChanged());
    }

    void plainTextFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9\nline") << QString::fromUtf8("café\r\nline");
        QTest::newRow("bom") << QByteArray("\xef\xbb\xbfz\r\ny") << QString("z\r\ny");
        QTest::newRow("cp1252") << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €");
        QTest::newRow("lone cr") << QByteArray("a\rb") << QString("a\r\nb");
    }
    void plainTextFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TestEnv env;
        QFile f(env.path("in.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        RichTextBox t;
        QVERIFY(t.LoadFile(env.path("in.txt"), RichTextBox::TextType));
        QCOMPARE(t.Text(), text);
        // Type 0 on a file that is not RTF reads it as text too.
        QVERIFY(t.LoadFile(env.path("in.txt")));
        QCOMPARE(t.Text(), text);
        // Type 1 alone writes UTF-8 with LF breaks (a document's own file keeps its breaks).
        QVERIFY(t.SaveFile(env.path("out.txt"), RichTextBox::TextType));
        QFile o(env.path("out.txt"));
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(o.readAll()), QString(text).replace("\r\n", "\n"));
    }

    // A pasted table stays a table; its cells count in the positions as paragraphs do.
    void pastedTablesStayTables()
    {
        RichTextBox t;
        auto *data = new QMimeData;
        data->setHtml("<p>ab</p><table><tr><td>x</td><td>y</td></tr></table><p>z</p>");
        QApplication::clipboard()->setMimeData(data);
        t.WmPaste();
        const QList<QTextFrame *> frames = t.document()->rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        auto *table = qobject_cast<QTextTable *>(frames.first());
        QVERIFY(table);
        QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QString("y"));
        const QString text = t.Text();
        // The empty paragraph Qt keeps after every table comes before the paragraph pasted after it.
        QVERIFY2(text.contains("ab\r\nx\r\ny\r\n\r\nz"), qPrintable(text.toUtf8().toPercentEncoding()));
        QCOMPARE(t.SelStart(), text.size());
        QCOMPARE(TextPositions::externalLength(t.document()), text.size());
    }

    // Text that follows a picture is text: it takes none of the picture's format, and Save
    // writes it as the text it is.
    void textAfterAPictureIsText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pasted") << "paste";
        QTest::newRow("Enter, then pasted") << "enter paste";
        QTest::newRow("pasted as HTML") << "html";
        QTest::newRow("typed") << "type";
        QTest::newRow("Enter, then typed") << "enter type";
    }
    void textAfterAPictureIsText()
    {
        QFETCH(QString, how);
        RichTextBox t;
        t.show();
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(ObjectInsert::insertImage(t, img));
        if (how.startsWith("enter"))
            QTest::keyClick(&t, Qt::Key_Return);
        if (how.endsWith("type")) {
            QTest::keyClicks(&t, "abc");
        } else {
            auto *data = new QMimeData;
            if (how == "html")
                data->setHtml("<span>abc</span>");
            else
                data->setText("abc");
            QApplication::clipboard()->setMimeData(data);
            t.WmPaste();
        }
        int pictures = 0;
        for (QTextBlock b = t.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (it.fragment().text().contains(u"abc"))
                    QVERIFY2(!f.hasProperty(QTextFormat::ImageName), qPrintable(how));
                pictures += f.isImageFormat() ? it.fragment().length() : 0;
            }
        QCOMPARE(pictures, 1);
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(t.document()), &back));
        QCOMPARE(back.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), QString("abc"));
        QCOMPARE(back.toPlainText().count(QChar::ObjectReplacementCharacter), 1);
    }

    // The character under the point, whichever half of it the pointer is on.
    void charFromPosMeansTheCharacterUnderThePoint()
    {
        RichTextBox t;
        t.SetTargetDevice(1);
        t.resize(400, 200);
        t.show();
        t.setText("ab cd");
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const QTextBlock b = t.document()->begin();
        const QTextLine line = b.layout()->lineAt(0);
        const QPointF origin = b.layout()->position();
        for (int i = 0; i < 5; ++i) {
            const double left = line.cursorToX(i), right = line.cursorToX(i + 1);
            for (double frac : {0.2, 0.8}) {
                const QPoint p = (origin + QPointF(left + (right - left) * frac, line.y() + line.height() / 2))
                                     .toPoint();
                QCOMPARE(t.CharFromPos(p), i);
            }
        }
    }

    void doubleClickIsOneClick()
    {
        RichTextBox t;
        t.resize(300, 100);
        t.show();
        t.setText("word");
        int clicks = 0;
        connect(&t, &RichTextBox::Click, [&] { ++clicks; });
        QWidget *vp = t.viewport();
        const QPoint p(10, 10);
        QTest::mouseClick(vp, Qt::LeftButton, {}, p);
        QCOMPARE(clicks, 1);
        // The release that ends a double click is not a second click.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &dbl);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
        QCOMPARE(clicks, 1);
        QTest::mouseClick(vp, Qt::LeftButton, {}, p);
        QCOMPARE(clicks, 2);
    }

    void unreadableAndUnwritableFilesReportErrors()
    {
        TestEnv env;
        RichTextBox t;
        t.setText("keep me");
        QVERIFY(!t.LoadFile(env.path("missing.rtf")));
        QVERIFY(!t.lastError().isEmpty());
        QCOMPARE(t.Text(), QString("keep me"));
        QVERIFY(!t.SaveFile(env.path("no/such/folder/x.rtf")));
        QVERIFY(!t.lastError().isEmpty());
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
