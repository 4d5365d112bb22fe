#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"
#include "support/InotifyCount.h"

#include <QFile>
#include <QTest>

#include <cstdio>

// Another program changes or deletes the file of an open window.
class TestDiskChanges : public QObject, public FrameFixture {
    Q_OBJECT

    QString m_path;

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Notepad *open()
    {
        m_path = env->path("doc.txt");
        write(m_path, "first");
        return frame->NewDocument(m_path);
    }
    // Gives the watch time to report; true when a message was asked.
    bool asked(int count = 1) { return QTest::qWaitFor([&] { return env->prompts.asked.size() >= count; }, 3000); }

private slots:
    void init() { setUpEnv(); start(); }
    void cleanup() { tearDown(); }

    void anUnchangedWindowOffersToReload_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("reload") << int(PromptService::Yes) << "second version";
        QTest::newRow("keep") << int(PromptService::No) << "first";
    }
    void anUnchangedWindowOffersToReload()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        Notepad *doc = open();
        env->prompts.messageAnswers.push_back(PromptService::Answer(answer));
        write(m_path, "second version");
        QVERIFY(asked());
        QCOMPARE(env->prompts.messages().first(),
                 "The file " + m_path + " has been changed by another program.\r\nDo you want to reload it?");
        QCOMPARE(doc->Text1->Text(), text);
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
        // Told once: the same change is not reported again.
        QTest::qWait(400);
        QCOMPARE(env->prompts.asked.size(), 1);
    }

    void aChangedWindowWarnsAndSavingAsksFirst()
    {
        Notepad *doc = open();
        doc->Text1->setSelText("mine ");
        write(m_path, "theirs");
        QVERIFY(asked());
        QVERIFY(env->prompts.messages().first().contains("Saving this document will overwrite the other program's version."));
        QCOMPARE(doc->Text1->Text(), QString("mine first"));
        // Save: No keeps their version, Yes writes ours.
        env->prompts.messageAnswers.push_back(PromptService::No);
        doc->trigger("mnusave");
        QVERIFY(env->prompts.messages().last().endsWith("Do you want to overwrite it?"));
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("theirs"));
        f.close();
        env->prompts.messageAnswers.push_back(PromptService::Yes);
        doc->trigger("mnusave");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("mine first"));
        // Our own save is no change by another program.
        const qsizetype before = env->prompts.asked.size();
        QTest::qWait(400);
        QCOMPARE(env->prompts.asked.size(), before);
        doc->Text1->setSelText("more ");
        doc->trigger("mnusave");
        QCOMPARE(env->prompts.asked.size(), before);
    }

    // Windows share the program's one watcher: more of them than the user's inotify instances
    // (128) still take one, and a change to one file asks in that file's window only.
    void manyWindowsShareOneWatch_data()
    {
        QTest::addColumn<int>("windows");
        QTest::newRow("3") << 3;
        QTest::newRow("150") << 150;
    }
    void manyWindowsShareOneWatch()
    {
        QFETCH(int, windows);
        const int before = inotifyInstances();
        QStringList paths;
        for (int i = 0; i < windows; ++i) {
            paths << env->path(QString("doc%1.txt").arg(i));
            write(paths.last(), "first");
            QVERIFY(frame->NewDocument(paths.last()));
        }
        QVERIFY2(inotifyInstances() <= before + 1, qPrintable(QString("%1 windows took %2 inotify instances")
                                                                  .arg(windows)
                                                                  .arg(inotifyInstances() - before)));
        env->prompts.messageAnswers = {PromptService::No, PromptService::No};
        write(paths[1], "second version");
        QVERIFY(asked());
        // The system reports in order: by the time the last window asks, any other would have.
        write(paths.last(), "second version");
        QVERIFY(asked(2));
        const QString changed = " has been changed by another program.\r\nDo you want to reload it?";
        QCOMPARE(env->prompts.messages(), QStringList({"The file " + paths[1] + changed, "The file " + paths.last() + changed}));
    }

    // As editors save: a new file renamed over the old one. The window notices, and notices the
    // next change too, though the file it first watched is gone.
    void aFileReplacedByRenameIsNoticedAndWatchedAgain()
    {
        Notepad *doc = open();
        env->prompts.messageAnswers = {PromptService::Yes, PromptService::Yes};
        write(m_path + ".new", "second version");
        QCOMPARE(std::rename(qPrintable(m_path + ".new"), qPrintable(m_path)), 0);
        QVERIFY(asked());
        QTRY_COMPARE_WITH_TIMEOUT(doc->Text1->Text(), QString("second version"), 3000);
        write(m_path, "third version, written in place");
        QVERIFY(asked(2));
        QTRY_COMPARE_WITH_TIMEOUT(doc->Text1->Text(), QString("third version, written in place"), 3000);
    }

    void aDeletedFileIsReported()
    {
        Notepad *doc = open();
        QVERIFY(QFile::remove(m_path));
        QVERIFY(asked());
        QVERIFY(env->prompts.messages().first().contains("has been deleted or moved by another program."));
        QCOMPARE(doc->Text1->Text(), QString("first"));
    }
};

QTEST_MAIN(TestDiskChanges)
#include "tst_diskchanges.moc"
