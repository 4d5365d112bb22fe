// A document from another program, opened, edited and saved in a window: what Corvina keeps
// without showing goes back into the file, and Save says so once each time; the file's header
// and footer print with the text.
#include "app/MDIForm1.h"
#include "core/RtfKeptPart.h"
#include "core/RtfNotesArea.h"
#include "core/RtfParts.h"
#include "core/RtfReader.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "print/DocumentPrint.h"
#include "support/FrameFixture.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text box group of the LibreOffice fixture, as the file holds it.
QByteArray textBoxGroup(const QByteArray &rtf)
{
    const qsizetype from = rtf.indexOf("{\\shp{");
    const qsizetype to = rtf.indexOf("\\par}}}", from);
    return from < 0 || to < 0 ? QByteArray() : rtf.mid(from, to + 7 - from);
}

// A saved file read back: the text outside the notes area, and each note's text by its mark's
// order in the text ("1: text", "[1]: text"), labels left out.
struct ReadBack {
    QString body;
    QStringList notes;
    bool raisedBody = false; // some body text outside a mark is superscript
};

ReadBack readBack(const QString &path)
{
    ReadBack r;
    QTextDocument doc;
    if (!RtfReader::read(readFile(path), &doc))
        return r;
    QStringList order;
    QHash<int, QString> notes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const int role = bf.intProperty(RtfParts::NotesAreaProperty);
        QString text;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(RtfParts::PartKindProperty)) {
                if (!f.boolProperty(RtfParts::NoteLabelProperty)
                    && f.intProperty(RtfParts::PartKindProperty) != RtfKeptPart::TextBox)
                    order.append(QString::number(f.intProperty(RtfParts::PartKeyProperty)));
                continue;
            }
            if (!role && f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                r.raisedBody = true;
            text += it.fragment().text();
        }
        if (role == RtfParts::NotesContent) {
            QString &n = notes[bf.intProperty(RtfParts::PartKeyProperty)];
            n += (n.isEmpty() ? "" : "\n") + text.trimmed();
        } else if (!role) {
            r.body += (r.body.isEmpty() ? "" : "\n") + text;
        }
    }
    for (const QString &key : order)
        r.notes.append(notes.value(key.toInt()));
    return r;
}

QPoint pointOf(RichTextBox *t, int position)
{
    QTextCursor c(t->document());
    c.setPosition(position);
    const QRect left = t->cursorRect(c);
    c.setPosition(position + 1);
    const QRect right = t->cursorRect(c);
    return QPoint((left.left() + right.left()) / 2, left.center().y());
}

// What a hover over `position` shows, as plain text.
QString hoverTip(RichTextBox *t, int position)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return "still showing";
    const QPoint at = pointOf(t, position);
    QHelpEvent help(QEvent::ToolTip, at, t->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t->viewport(), &help);
    if (!QToolTip::isVisible())
        return {};
    QTextDocument d;
    d.setHtml(QToolTip::text());
    return d.toPlainText();
}

} // namespace

class TestKeptParts : public QObject, public FrameFixture {
    Q_OBJECT

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void saveTellsOnceWhatItKept_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("tells");
        QTest::newRow("text box") << "libreoffice-parts.rtf" << true;
        QTest::newRow("notes only") << "pandoc-notes.rtf" << false;
    }
    void saveTellsOnceWhatItKept()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, tells);
        MDIForm1 &f = start();
        const QByteArray original = readFile(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/") + fixture);
        const QString path = env->path("doc.rtf");
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(original);
        }
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        doc->Text1->setSelStart(0);
        doc->Text1->setSelText("New ");
        for (int save = 1; save <= 2; ++save) {
            env->prompts.asked.clear();
            QVERIFY(DocumentFiles::SaveDocument(f, doc));
            const QStringList messages = env->prompts.messages();
            if (!tells) {
                QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
                continue;
            }
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first(), RtfParts::keptMessage(doc->caption(), {"text boxes"}));
            QVERIFY(messages.first().contains("text boxes"));
            QCOMPARE(env->prompts.asked.first().title, Workspace::FrameCaption);
            // The text box went back byte for byte, once.
            const QByteArray saved = readFile(path);
            const QByteArray group = textBoxGroup(original);
            QVERIFY(!group.isEmpty());
            QCOMPARE(saved.count(group), 1);
            QVERIFY(saved.contains("New "));
        }
    }

    // A note whose mark was deleted comes back whole with Undo, and is saved as a note.
    void undoBringsBackADeletedNote()
    {
        MDIForm1 &f = start();
        const QString path = env->path("doc.rtf");
        QVERIFY(QFile::copy(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/pandoc-notes.rtf"), path));
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        const int mark = doc->Text1->Text().indexOf("note1");
        QVERIFY(mark > 0);
        select(doc->Text1, mark + 4, 1);
        doc->Text1->setSelText(QString());
        QVERIFY(DocumentFiles::SaveDocument(f, doc));
        QCOMPARE(readFile(path).count("{\\footnote"), 1);
        doc->trigger("mnuundo");
        QCOMPARE(doc->Text1->Text().indexOf("note1"), mark);
        QVERIFY(DocumentFiles::SaveDocument(f, doc));
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.count("{\\footnote"), 2);
        QVERIFY(saved.contains("First note words."));
    }

    // Ctrl+End and typing go on with the text, before the notes area; pressed again, Ctrl+End
    // goes to the end of the last note, and what is typed there goes into that note. Saved,
    // nothing typed is lost or moved into or out of a note.
    void ctrlEndTypesIntoTheText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("pandoc") << readFile(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/pandoc-notes.rtf"))
                                << "Body before note and after.\nSecond paragraph here."
                                << QStringList{"First note words.", "Second note words."};
        QTest::newRow("LibreOffice")
            << readFile(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/libreoffice-parts.rtf"))
            << "Body before footnote and after.\nBody before endnote and after.\nParagraph holding a frame.\n"
               "Commented range words after comment.\nVisible hidden words visible again."
            << QStringList{"Footnote text words", "Endnote text words", "Comment text words"};
        // The text ends with a note's mark: what is typed after it is plain text.
        QTest::newRow("text ends with a mark")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard Last words{\\super\\chftn}{\\footnote\\pard "
                          "{\\super\\chftn} Its note.}\\par}")
            << "Last words" << QStringList{"Its note."};
    }
    void ctrlEndTypesIntoTheText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, body);
        QFETCH(QStringList, notes);
        MDIForm1 &f = start();
        const QString path = env->path("doc.rtf");
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(rtf);
        }
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        RichTextBox *t = doc->Text1;
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(t, " Typed words");
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, "New paragraph");
        // Twice: the end of the last note, where typing goes into it.
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(t->textCursor().position(), t->document()->characterCount() - 1);
        QTest::keyClicks(t, " in the note");
        QVERIFY(DocumentFiles::SaveDocument(f, doc));
        const ReadBack saved = readBack(path);
        QCOMPARE(saved.body, body + " Typed words\nNew paragraph");
        QVERIFY(!saved.raisedBody);
        notes.last() += " in the note";
        QCOMPARE(saved.notes, notes);
    }

    // Ctrl+Shift+End selects to the end of the text, not into the notes.
    void ctrlShiftEndSelectsTheText()
    {
        MDIForm1 &f = start();
        const QString path = env->path("doc.rtf");
        QVERIFY(QFile::copy(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/pandoc-notes.rtf"), path));
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        RichTextBox *t = doc->Text1;
        QTest::keyClick(t, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(t->textCursor().selectionEnd(), RtfNotesArea::bodyEnd(t->document()));
        QCOMPARE(t->textCursor().selectionStart(), 0);
        QVERIFY(t->textCursor().selectedText().endsWith(" here."));
    }

    // Hovering a comment's range or its mark shows its author, date and text; after the
    // comment's text was edited, the new text.
    void hoverShowsTheComment()
    {
        MDIForm1 &f = start();
        const QString path = env->path("doc.rtf");
        QVERIFY(QFile::copy(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/libreoffice-parts.rtf"), path));
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        RichTextBox *t = doc->Text1;
        QVERIFY(QTest::qWaitForWindowExposed(t->window()));
        const QString text = t->document()->toPlainText();
        const int range = text.indexOf("range words");
        QVERIFY(range > 0);
        t->setTextCursor(QTextCursor(t->document()->findBlock(range)));
        t->ensureCursorVisible();
        const QString date = QLocale().toString(QDateTime(QDate(2024, 1, 2), QTime(3, 4)), QLocale::ShortFormat);
        const QString want = "Ann Author, " + date + "\nComment text words";
        QCOMPARE(hoverTip(t, range + 2), want);
        QCOMPARE(hoverTip(t, range + 9), want);
        QCOMPARE(hoverTip(t, text.indexOf("[1]", range) + 1), want);
        QCOMPARE(hoverTip(t, text.indexOf("Commented") + 2), QString());
        // The comment edited in the notes area.
        const int comment = text.indexOf("Comment text words");
        QVERIFY(comment > range);
        select(t, 0, 0);
        QTextCursor c(t->document());
        c.setPosition(comment);
        c.setPosition(comment + 7, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
        QTest::keyClicks(t, "Remark");
        t->setTextCursor(QTextCursor(t->document()->findBlock(range)));
        t->ensureCursorVisible();
        QCOMPARE(hoverTip(t, range + 2), "Ann Author, " + date + "\nRemark text words");
    }

    // The file's own header opens the printed text and its footer ends it.
    void printingShowsTheFilesHeaderAndFooter()
    {
        MDIForm1 &f = start();
        const QString path = env->path("doc.rtf");
        QVERIFY(QFile::copy(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/libreoffice-parts.rtf"), path));
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        DocumentPrint::composeText(f, *doc);
        const QString composed = doc->rtfTmp->Text();
        QVERIFY2(composed.startsWith("Header right words\r\n"), qPrintable(composed.left(80)));
        QVERIFY2(composed.endsWith("\r\nFooter right words"), qPrintable(composed.right(80)));
        // The notes print at the end of the text, in their area.
        QVERIFY(composed.contains("Notes\r\n1 Footnote text words"));
    }
};

QTEST_MAIN(TestKeptParts)
#include "tst_keptparts.moc"
