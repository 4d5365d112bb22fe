// Autosave in a running frame: changed documents are written to the recovery folder after a
// pause and no more until they change again; saving, reverting, closing with No and Exit take
// the entry away; the Options dialog's interval applies at once, a hand-edited one is bounded;
// a write that fails keeps the entry before it and says so in the status bar.
#include "app/FrameOptions.h"
#include "app/MDIForm1.h"
#include "app/OptionsDialog.h"
#include "core/DocumentIO.h"
#include "core/RecoveryJournal.h"
#include "core/RecoveryStore.h"
#include "document/AutoSaver.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FileSizeLimit.h"
#include "support/FrameFixture.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>

class TestAutoSave : public QObject, public FrameFixture {
    Q_OBJECT

    QString entryPath(const Notepad *doc) const
    {
        const RecoveryStore &store = frame->recoveryStore();
        return QDir(store.folder()).filePath(store.fileNameFor(doc->number()));
    }
    static ino_t inode(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    static QString textOf(const QString &entry)
    {
        // The text written whole, with the edits recorded since.
        QTextDocument doc;
        const RecoveryEntry e = RecoveryStore::read(entry);
        DocumentIO::decode(e.rtf, FileFormat::Type::Rtf, &doc);
        RecoveryJournal::apply(e.journal, &doc);
        return doc.toPlainText();
    }
    Notepad *openSaved(const QString &name, const QByteArray &bytes)
    {
        QFile f(env->path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        return frame->NewDocument(env->path(name));
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void changedDocumentsAreWrittenOnceUntilTheyChangeAgain_data()
    {
        QTest::addColumn<int>("chars");
        QTest::newRow("small, made on the spot") << 10;
        QTest::newRow("large, made by the worker") << AutoSaver::InlineChars + 1000;
    }
    void changedDocumentsAreWrittenOnceUntilTheyChangeAgain()
    {
        QFETCH(int, chars);
        Notepad *doc = startDocument();
        Notepad *untouched = frame->NewDocument({});
        frame->autoSaver().setIntervalMs(50);
        const QString text = QString(chars, 'w');
        doc->Text1->setSelText(text);
        const QString entry = entryPath(doc);
        QTRY_VERIFY(QFile::exists(entry));
        frame->autoSaver().waitForWrites();
        QCOMPARE(textOf(entry), text);
        const RecoveryEntry e = RecoveryStore::read(entry);
        QCOMPARE(e.caption, QString("Untitled:1"));
        QVERIFY(e.path.isEmpty());
        QCOMPARE(e.caret, chars);
        const ino_t first = inode(entry);
        QTest::qWait(300);
        QCOMPARE(inode(entry), first);
        QVERIFY(!QFile::exists(entryPath(untouched)));
        doc->Text1->setSelText("!");
        // Rewritten or added to as a record of the edit: either way it holds the new text.
        QTRY_COMPARE(textOf(entry), text + "!");
        frame->autoSaver().waitForWrites();
        QCOMPARE(textOf(entry), text + "!");
    }

    void theEntryGoesWhenTheTextIsSavedOrGivenUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("revert") << "revert";
        QTest::newRow("close with No") << "close";
        QTest::newRow("exit") << "exit";
    }
    void theEntryGoesWhenTheTextIsSavedOrGivenUp()
    {
        QFETCH(QString, how);
        start();
        Notepad *doc = openSaved("kept.rtf", "{\\rtf1 kept}");
        frame->autoSaver().setIntervalMs(50);
        doc->Text1->setSelText("typed ");
        const QString entry = entryPath(doc);
        QTRY_VERIFY(QFile::exists(entry));
        frame->autoSaver().waitForWrites();
        QCOMPARE(RecoveryStore::read(entry).path, env->path("kept.rtf"));
        if (how == "save") {
            doc->trigger("mnusave");
        } else if (how == "revert") {
            env->prompts.messageAnswers.push_back(PromptService::Yes);
            doc->trigger("mnurevert");
        } else if (how == "close") {
            env->prompts.messageAnswers.push_back(PromptService::No);
            doc->subWindow()->close();
        } else {
            env->prompts.messageAnswers = {PromptService::No};
            frame->activeDocument()->trigger("mnuexit");
            QVERIFY(frame->isEnding());
            frame.reset();
        }
        flush();
        QVERIFY(env->prompts.unexpected.isEmpty());
        QVERIFY(!QFile::exists(entry));
        if (how == "exit")
            QCOMPARE(QDir(env->path("recovery")).entryList(QDir::Files), QStringList());
    }

    void theOptionsIntervalAppliesAtOnce()
    {
        start();
        QCOMPARE(frame->autoSaver().minutes(), 1);
        for (int minutes : {0, 7}) {
            env->prompts.dialogHandlers.push_back([minutes](QDialog *d) {
                qobject_cast<OptionsDialog *>(d)->autoSave->setValue(minutes);
                d->findChild<QPushButton *>("cmdOK")->click();
                return d->result();
            });
            frame->activeDocument()->trigger("mnuoptions");
            QCOMPARE(frame->autoSaver().minutes(), minutes);
            QCOMPARE(frame->autoSaver().isActive(), minutes > 0);
        }
    }

    // A settings file edited by hand may ask for any interval; the timers never get one that
    // does not fit (minutes times 60,000 overflows past 35,791 minutes).
    void aHandEditedIntervalIsBounded_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("a day") << "1440" << 1440;
        QTest::newRow("past what milliseconds hold") << "35792" << AutoSaver::MaxMinutes;
        QTest::newRow("the largest number") << "2147483647" << AutoSaver::MaxMinutes;
        QTest::newRow("negative") << "-5" << FrameOptions::DefaultAutoSave;
    }
    void aHandEditedIntervalIsBounded()
    {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        env->settings->set(FrameOptions::Section, FrameOptions::AutoSaveKey, stored);
        start();
        QCOMPARE(frame->autoSaver().minutes(), minutes);
        QVERIFY(frame->autoSaver().isActive());
        bool interval = false;
        for (const QTimer *t : frame->autoSaver().findChildren<QTimer *>()) {
            QVERIFY(t->interval() >= 0);
            interval = interval || (t->isActive() && t->interval() == minutes * 60'000);
        }
        QVERIFY(interval);
    }

    // The disk fills up (a file size limit cuts the write short as a full disk does): the entry
    // written before stays whole, the status bar says why, and once there is room the next
    // interval writes the text.
    void aFailedWriteKeepsTheEntryAndSaysSo()
    {
        Notepad *doc = startDocument();
        frame->autoSaver().setIntervalMs(50);
        doc->Text1->setSelText("written before");
        const QString entry = entryPath(doc);
        QTRY_VERIFY(QFile::exists(entry));
        frame->autoSaver().waitForWrites();
        const QString more = QString(50'000, 'x');
        {
            FileSizeLimit limit(8192);
            QVERIFY(limit.set());
            doc->Text1->setSelText(more);
            QTRY_VERIFY(frame->statusText(1).startsWith("Autosave could not write [Untitled:1] to "));
            frame->autoSaver().waitForWrites();
        }
        const QString message = frame->statusText(1);
        QVERIFY2(!message.section(": ", -1).isEmpty(), qPrintable(message));
        QVERIFY(!RecoveryStore::read(entry).damaged);
        QCOMPARE(textOf(entry), QString("written before"));
        QTRY_COMPARE(textOf(entry), "written before" + more);
    }

    void offTurnsOffWriting()
    {
        Notepad *doc = startDocument();
        frame->autoSaver().setIntervalMs(30);
        frame->autoSaver().setMinutes(0);
        doc->Text1->setSelText("nothing written");
        QTest::qWait(200);
        QVERIFY(!QFile::exists(entryPath(doc)));
        frame->autoSaver().setMinutes(1);
        QTRY_VERIFY(QFile::exists(entryPath(doc)));
    }
};

QTEST_MAIN(TestAutoSave)
#include "tst_autosave.moc"
