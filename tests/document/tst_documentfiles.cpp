#include "app/MDIForm1.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FifoWatch.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <unistd.h>

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TestDocumentFiles : public QObject, public FrameFixture {
    Q_OBJECT

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void openUsesTheSharedDialog()
    {
        MDIForm1 &f = start();
        const QString path = env->path("notes.txt");
        writeFile(path, "line one\nline two");
        env->prompts.fileAnswers.push_back(path);
        f.activeDocument()->trigger("mnuopen");
        Notepad *doc = f.activeDocument();
        QCOMPARE(doc->caption(), path);
        QCOMPARE(doc->Text1->Text(), QString("line one\r\nline two"));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Open File"));
        QCOMPARE(env->prompts.asked.value(0).kind, QString("open"));
        QVERIFY(env->prompts.asked.value(0).text.startsWith(
            "Documents (*.rtf *.txt);;Text files (*.txt);;RTF Files (*.rtf)"));
        QCOMPARE(env->prompts.asked.value(0).filter, QString("Documents (*.rtf *.txt)"));
        QCOMPARE(tabText(doc), path);
        // Cancelling does nothing.
        const int count = f.documentTable().counter();
        env->prompts.fileAnswers.push_back(std::nullopt);
        f.activeDocument()->trigger("mnuopen");
        QCOMPARE(f.documentTable().counter(), count);
    }

    // Save writes a file in the type it was read in: a text file stays text, with its line
    // breaks; an RTF file stays RTF.
    void saveKeepsTheTypeOfTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("text") << "plain.txt" << QByteArray("hello\r\nworld") << QByteArray("hello!\r\nworld");
        QTest::newRow("ini") << "setup.ini" << QByteArray("[a]\nk=v\n") << QByteArray("[a]!\nk=v\n");
        QTest::newRow("rtf") << "doc.rtf" << QByteArray("{\\rtf1 hello}") << QByteArray("{\\rtf1");
    }
    void saveKeepsTheTypeOfTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        MDIForm1 &f = start();
        const QString path = env->path(name);
        writeFile(path, bytes);
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        doc->Text1->setSelStart(doc->Text1->Text().indexOf(QRegularExpression("\\r|$")));
        doc->Text1->setSelText("!");
        doc->trigger("mnusave");
        QVERIFY2(readFile(path).startsWith(saved), readFile(path).constData());
        QVERIFY(env->prompts.asked.isEmpty());
        // Saved means unchanged: closing asks nothing.
        QPointer<Notepad> guard(doc);
        doc->subWindow()->close();
        flush();
        QVERIFY(!guard);
        QVERIFY(env->prompts.asked.isEmpty());
    }

    // Plain text would drop the formatting the user gave a text file: the user is asked first.
    void formattingInATextFileIsNotDroppedSilently_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("cancel saves nothing") << int(PromptService::Cancel) << QByteArray("hello");
        QTest::newRow("ok writes plain text") << int(PromptService::Ok) << QByteArray("Hello");
    }
    void formattingInATextFileIsNotDroppedSilently()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, saved);
        MDIForm1 &f = start();
        const QString path = env->path("plain.txt");
        writeFile(path, "hello");
        Notepad *doc = f.NewDocument(path);
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(1);
        doc->Text1->setSelText("H");
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(5);
        doc->Text1->setSelBold(true);
        env->prompts.messageAnswers.push_back(PromptService::Answer(answer));
        doc->trigger("mnusave");
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages().value(0).contains("plain text"));
        QCOMPARE(env->prompts.asked.value(0).buttons, PromptService::Buttons::OkCancel);
        QCOMPARE(readFile(path), saved);
        QCOMPARE(doc->changedMarker(), answer == PromptService::Ok ? Notepad::NotChanged : Notepad::Changed);
    }

    // Save As writes the type of the chosen filter; "All files" and the first entry go by the
    // name, else keep the document's type.
    void saveAsWritesTheTypeOfTheFilter_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf doc, text filter") << "a.rtf" << "Text files (*.txt)" << "b.txt" << false;
        QTest::newRow("rtf doc, ini filter") << "a.rtf" << "Ini Files (*.ini)" << "b.ini" << false;
        QTest::newRow("rtf doc, log filter") << "a.rtf" << "Registry Files (*.log)" << "b.log" << false;
        QTest::newRow("rtf doc, dpr filter") << "a.rtf" << "Depuration Files (*.dpr)" << "b.dpr" << false;
        QTest::newRow("text doc, rtf filter") << "a.txt" << "RTF Files (*.rtf)" << "b.rtf" << true;
        QTest::newRow("text doc, all files, .rtf") << "a.txt" << "All files (*.*)" << "b.rtf" << true;
        QTest::newRow("text doc, all files, other") << "a.txt" << "All files (*.*)" << "b.md" << false;
        QTest::newRow("rtf doc, all files, other") << "a.rtf" << "All files (*.*)" << "b.txt" << true;
        QTest::newRow("text doc, documents, .rtf") << "a.txt" << "" << "b.rtf" << true;
        QTest::newRow("rtf doc, documents, .txt") << "a.rtf" << "" << "b.txt" << false;
        QTest::newRow("untitled, documents, .txt") << "" << "" << "b.txt" << false;
        QTest::newRow("untitled, all files, other") << "" << "All files (*.*)" << "b.md" << true;
    }
    void saveAsWritesTheTypeOfTheFilter()
    {
        QFETCH(QString, opened);
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(bool, rtf);
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        if (!opened.isEmpty()) {
            writeFile(env->path(opened), opened.endsWith(".rtf") ? "{\\rtf1 words}" : "words");
            doc = f.NewDocument(env->path(opened));
        } else {
            doc->Text1->setText("words");
        }
        env->prompts.fileAnswers.push_back(env->path(name));
        if (!filter.isEmpty())
            env->prompts.filterAnswers.push_back(filter);
        QVERIFY(DocumentFiles::SaveDocumentAs(f, doc));
        QCOMPARE(env->prompts.asked.value(0).filter, QString("Documents (*.rtf *.txt)"));
        QCOMPARE(readFile(env->path(name)).startsWith("{\\rtf1"), rtf);
        QCOMPARE(doc->caption(), env->path(name));
        // Save goes on in the type Save As chose.
        doc->Text1->setSelStart(0);
        doc->Text1->setSelText("more ");
        doc->trigger("mnusave");
        QCOMPARE(readFile(env->path(name)).startsWith("{\\rtf1"), rtf);
        QVERIFY(readFile(env->path(name)).contains("more words"));
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    void saveUntitledAsksAndRenames()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("draft");
        env->prompts.fileAnswers.push_back(std::nullopt);
        doc->trigger("mnusave");
        QCOMPARE(doc->caption(), QString("Untitled:1"));
        QCOMPARE(tabText(doc), QString("Untitled:1 *"));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Save File"));
        QCOMPARE(env->prompts.asked.value(0).filter, QString("Documents (*.rtf *.txt)"));
        QVERIFY(QDir(env->dir.path()).entryList(QDir::Files).filter(".rtf").isEmpty());

        const QString path = env->path("draft.rtf");
        env->prompts.fileAnswers.push_back(path);
        doc->trigger("mnusave");
        QCOMPARE(doc->caption(), path);
        QCOMPARE(tabText(doc), path);
        QVERIFY(QFile::exists(path));
        // Saving again writes to the caption without asking.
        doc->Text1->setText("draft two");
        doc->trigger("mnusave");
        QCOMPARE(env->prompts.asked.size(), 2);
    }

    void saveAsRenamesTheSavedDocumentsTab()
    {
        MDIForm1 &f = start();
        Notepad *first = f.activeDocument();
        Notepad *second = f.NewDocument({});
        QCOMPARE(f.TabStrip1()->currentIndex(), 1);
        const QString path = env->path("first.rtf");
        env->prompts.fileAnswers.push_back(path);
        QVERIFY(DocumentFiles::SaveDocumentAs(f, first));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Save As"));
        QCOMPARE(tabText(first), path);
        QCOMPARE(tabText(second), QString("Untitled:2"));
    }

    // Save As onto a file another window holds would give two windows on one file.
    void saveAsRefusesAFileOpenInAnotherWindow()
    {
        MDIForm1 &f = start();
        const QString path = env->path("held.txt");
        writeFile(path, "held");
        Notepad *holder = f.NewDocument(path);
        Notepad *doc = f.NewDocument({});
        doc->Text1->setText("mine");
        const QString caption = doc->caption();
        env->prompts.fileAnswers.push_back(path);
        QVERIFY(!DocumentFiles::SaveDocumentAs(f, doc));
        QVERIFY(env->prompts.messages().value(0).contains("is open in the window [" + holder->caption() + "]"));
        QCOMPARE(readFile(path), QByteArray("held"));
        QCOMPARE(doc->caption(), caption);
        QVERIFY(doc->isUntitled());
        // Saving a window onto its own file is fine.
        env->prompts.fileAnswers.push_back(path);
        QVERIFY(DocumentFiles::SaveDocumentAs(f, holder));
    }

    // A name typed without an extension gets the filter's; replacing a file under the longer
    // name is asked about, since the dialog only saw the name as typed.
    void saveAsAddsTheExtensionAndAsksBeforeReplacing()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("words");
        env->prompts.fileAnswers.push_back(env->path("notes"));
        QVERIFY(DocumentFiles::SaveDocumentAs(f, doc));
        QCOMPARE(doc->caption(), env->path("notes.rtf"));
        QVERIFY(readFile(env->path("notes.rtf")).startsWith("{\\rtf1"));

        Notepad *other = f.NewDocument({});
        other->Text1->setText("other");
        writeFile(env->path("plain.txt"), "keep me");
        env->prompts.fileAnswers.push_back(env->path("plain"));
        env->prompts.filterAnswers.push_back("Text files (*.txt)");
        env->prompts.messageAnswers.push_back(PromptService::No);
        QVERIFY(!DocumentFiles::SaveDocumentAs(f, other));
        QVERIFY(env->prompts.messages().value(0).contains("plain.txt already exists"));
        QCOMPARE(readFile(env->path("plain.txt")), QByteArray("keep me"));
    }

    void failingSaveTellsAndKeepsTheText()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("keep");
        // A folder standing where the file should go cannot be replaced, even by root.
        const QString blocked = env->path("blocked.rtf");
        QVERIFY(QDir().mkpath(blocked));
        env->prompts.fileAnswers.push_back(blocked);
        QVERIFY(!DocumentFiles::SaveDocument(f, doc));
        QVERIFY(env->prompts.messages().value(0).contains("could not be saved"));
        QCOMPARE(doc->Text1->Text(), QString("keep"));
        QCOMPARE(doc->caption(), QString("Untitled:1"));
    }

    // A Save As that fails keeps the old name: title, tab and the next Save use it.
    void failedSaveAsKeepsTheOldName()
    {
        MDIForm1 &f = start();
        const QString path = env->path("kept.txt");
        writeFile(path, "old");
        Notepad *doc = f.NewDocument(path);
        doc->Text1->setText("new");
        const QString blocked = env->path("blocked.txt");
        QVERIFY(QDir().mkpath(blocked));
        env->prompts.fileAnswers.push_back(blocked);
        QVERIFY(!DocumentFiles::SaveDocumentAs(f, doc));
        QVERIFY(env->prompts.messages().value(0).contains("could not be saved to " + blocked));
        QCOMPARE(doc->caption(), path);
        QCOMPARE(doc->windowTitle(), path);
        QCOMPARE(doc->subWindow()->windowTitle(), path);
        QCOMPARE(tabText(doc), path + " *");
        doc->trigger("mnusave");
        QCOMPARE(readFile(path), QByteArray("new"));
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        MDIForm1 &f = start();
        const QString path = env->path("kept.rtf");
        writeFile(path, "{\\rtf1 original}");
        Notepad *doc = f.NewDocument(path);
        doc->Text1->setText("new text");
        QFile::setPermissions(env->dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool writable = QFile(env->path("probe")).open(QIODevice::WriteOnly);
        if (!writable) {
            env->prompts.messageAnswers.push_back(PromptService::Ok);
            QVERIFY(!DocumentFiles::SaveDocument(f, doc));
            QCOMPARE(readFile(path), QByteArray("{\\rtf1 original}"));
        }
        QFile::setPermissions(env->dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (writable)
            QSKIP("running with rights that ignore folder permissions");
    }

    // Only regular files open: a pipe is not even opened (it would wait for a writer forever),
    // a device not read (/dev/zero never ends); the user is told why.
    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << "folder" << "folder";
        QTest::newRow("named pipe") << "pipe" << "pipe";
        QTest::newRow("/dev/zero") << "/dev/zero" << "device";
    }
    void onlyRegularFilesOpen()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        MDIForm1 &f = start();
        const int count = f.documentTable().counter();
        FifoWatch watch(env->path("pipe"));
        QString path = what;
        if (what == "folder") {
            path = env->path("sub");
            QVERIFY(QDir().mkpath(path));
        } else if (what == "pipe") {
            path = env->path("pipe");
        }
        env->prompts.fileAnswers.push_back(path);
        f.activeDocument()->trigger("mnuopen");
        QCOMPARE(f.documentTable().counter(), count);
        QCOMPARE(watch.opened(), 0);
        QVERIFY(env->prompts.messages().value(0).contains("could not be opened"));
        QVERIFY2(env->prompts.messages().value(0).contains(says), qPrintable(env->prompts.messages().value(0)));

        // Insert Text File refuses it the same way.
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("kept");
        env->prompts.fileAnswers.push_back(path);
        doc->trigger("mnutextfile");
        QVERIFY(env->prompts.messages().value(1).startsWith("Error opening " + path));
        QVERIFY(env->prompts.messages().value(1).contains(says));
        QCOMPARE(doc->Text1->Text(), QString("kept"));
        QCOMPARE(watch.opened(), 0);
    }

    void revertRefusesWhatIsNoLongerAFile()
    {
        MDIForm1 &f = start();
        const QString path = env->path("r.txt");
        writeFile(path, "saved");
        Notepad *doc = f.NewDocument(path);
        doc->Text1->setSelText("changed ");
        QVERIFY(QFile::remove(path));
        FifoWatch watch(path);
        env->prompts.messageAnswers.push_back(PromptService::Yes);
        doc->trigger("mnurevert");
        QCOMPARE(watch.opened(), 0);
        QCOMPARE(doc->Text1->Text(), QString("changed saved"));
        QVERIFY(env->prompts.messages().value(1).contains("pipe"));
    }

    void missingFileOpensEmpty()
    {
        MDIForm1 &f = start();
        // A path that does not exist opens as an empty document named after it.
        const QString missing = env->path("new-file.rtf");
        Notepad *doc = f.NewDocument(missing);
        QVERIFY(doc);
        QCOMPARE(doc->caption(), missing);
        QCOMPARE(doc->Text1->Text(), QString());
    }

    void revertToSaved_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stillEnabled");
        QTest::newRow("yes reloads") << int(PromptService::Yes) << "saved" << false;
        QTest::newRow("no keeps") << int(PromptService::No) << "saved and changed" << true;
    }
    void revertToSaved()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(bool, stillEnabled);
        MDIForm1 &f = start();
        const QString path = env->path("r.txt");
        writeFile(path, "saved");
        Notepad *doc = f.NewDocument(path);
        QVERIFY(!doc->action("mnurevert")->isEnabled());
        doc->Text1->setSelStart(5);
        doc->Text1->setSelText(" and changed");
        f.NewDocument({});
        f.mdiArea()->setActiveSubWindow(doc->subWindow());
        QVERIFY(doc->action("mnurevert")->isEnabled());
        env->prompts.messageAnswers.push_back(PromptService::Answer(answer));
        doc->trigger("mnurevert");
        QCOMPARE(env->prompts.messages().value(0),
                 "The text in [" + path + "] has changed.\r\nDo you want to reload file and loose changes?");
        QCOMPARE(doc->Text1->Text(), text);
        QCOMPARE(doc->action("mnurevert")->isEnabled(), stillEnabled);
        QCOMPARE(doc->changedMarker(), stillEnabled ? Notepad::Changed : Notepad::NotChanged);
    }

    void insertTextFile()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("ab");
        doc->Text1->setSelStart(1);
        const QString path = env->path("ins.txt");
        writeFile(path, "XY\r\nZ");
        f.CM1().FileName = "left over";
        env->prompts.fileAnswers.push_back(path);
        doc->trigger("mnutextfile");
        QCOMPARE(doc->Text1->Text(), QString("aXY\r\nZb"));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Insert File"));

        env->prompts.fileAnswers.push_back(std::nullopt);
        doc->trigger("mnutextfile");
        QCOMPARE(doc->Text1->Text(), QString("aXY\r\nZb"));
        QCOMPARE(env->prompts.messages().size(), 0);

        env->prompts.fileAnswers.push_back(env->path("gone.txt"));
        doc->trigger("mnutextfile");
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages().value(0).startsWith("Error opening " + env->path("gone.txt") + "\r\n"));
        QCOMPARE(env->prompts.asked.last().title, QString("Error!"));
        QCOMPARE(doc->Text1->Text(), QString("aXY\r\nZb"));
    }

    void tempFolderHasNoTrailingSeparator()
    {
        const QString t = DocumentFiles::TempFolder();
        QVERIFY(!t.isEmpty());
        QVERIFY(QDir(t).exists());
        QVERIFY(t == "/" || !t.endsWith('/'));
    }
};

QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
