#include "app/MDIForm1.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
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
        QVERIFY(env->prompts.asked.value(0).text.startsWith("Text files (*.txt);;RTF Files (*.rtf)"));
        QCOMPARE(tabText(doc), path);
        // Cancelling does nothing.
        const int count = f.documentTable().counter();
        env->prompts.fileAnswers.push_back(std::nullopt);
        f.activeDocument()->trigger("mnuopen");
        QCOMPARE(f.documentTable().counter(), count);
    }

    void plainTextIsSavedBackAsRtf()
    {
        MDIForm1 &f = start();
        const QString path = env->path("plain.txt");
        writeFile(path, "hello");
        Notepad *doc = f.NewDocument(path);
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(5);
        doc->Text1->setSelBold(true);
        doc->trigger("mnusave");
        QVERIFY(readFile(path).startsWith("{\\rtf1"));
        // Saving leaves the changed marker alone, so closing still asks.
        env->prompts.messageAnswers.push_back(PromptService::No);
        doc->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Notepad *again = f.NewDocument(path);
        QVERIFY(again);
        QCOMPARE(again->Text1->Text(), QString("hello"));
        again->Text1->setSelStart(1);
        QCOMPARE(again->Text1->SelBold(), std::optional<bool>(true));
    }

    void saveUntitledAsksAndRenames()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("draft");
        env->prompts.fileAnswers.push_back(std::nullopt);
        doc->trigger("mnusave");
        QCOMPARE(doc->caption(), QString("Untitled:1"));
        QCOMPARE(tabText(doc), QString("Untitled:1"));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Save File"));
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

    void unreadableFileOpensNothing()
    {
        MDIForm1 &f = start();
        const int count = f.documentTable().counter();
        // A folder exists but cannot be read as a file.
        const QString folder = env->path("afolder");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!f.NewDocument(folder));
        QCOMPARE(f.documentTable().counter(), count);
        QVERIFY(env->prompts.messages().value(0).contains("could not be opened"));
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
        // The load counts as a change, so the first activation already offers the revert.
        QVERIFY(doc->action("mnurevert")->isEnabled());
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
        QCOMPARE(env->prompts.messages(), QStringList({"Error opening " + env->path("gone.txt")}));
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
