// A document from another program, opened, edited and saved in a window: what Corvina keeps
// without showing goes back into the file, and Save says so once each time; the file's header
// and footer print with the text.
#include "app/MDIForm1.h"
#include "core/RtfParts.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "print/DocumentPrint.h"
#include "support/FrameFixture.h"

#include <QFile>
#include <QTest>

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
