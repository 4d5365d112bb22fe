#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RecentFiles.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMdiSubWindow>
#include <QTest>

class TestRecentFiles : public QObject, public FrameFixture {
    Q_OBJECT

    QString file(int i)
    {
        const QString path = env->path(QString("f%1.txt").arg(i));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(i));
        return path;
    }
    // The captions the File menu shows, after it opens.
    static QStringList shown(Notepad *doc)
    {
        emit doc->menus().menus.value("mnufile")->aboutToShow();
        QStringList out;
        for (QAction *a : doc->menus().menus.value("mnurecent")->actions())
            if (a->isVisible())
                out << a->text();
        return out;
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void tenNewestFirstInEveryWindow()
    {
        start();
        QVERIFY(!frame->activeDocument()->menus().menus.value("mnurecent")->isEnabled());
        for (int i = 1; i <= 12; ++i)
            frame->NewDocument(file(i));
        QStringList expected;
        for (int i = 12; i >= 3; --i)
            expected << file(i);
        QCOMPARE(RecentFiles::list(), expected);
        Notepad *first = frame->documents().first();
        const QStringList captions = shown(first);
        QCOMPARE(captions.size(), 10);
        QCOMPARE(captions.first(), "&1 " + file(12));
        QCOMPARE(captions.last(), "1&0 " + file(3));
        QVERIFY(first->menus().menus.value("mnurecent")->isEnabled());
        // Saved under a new name, a file goes first; one opened again moves up.
        env->prompts.fileAnswers.push_back(env->path("saved.txt"));
        first->trigger("mnusaveas");
        QCOMPARE(RecentFiles::list().first(), env->path("saved.txt"));
        frame->documents().at(5)->subWindow()->close();
        flush();
        frame->NewDocument(file(5));
        QCOMPARE(RecentFiles::list().first(), file(5));
        QCOMPARE(RecentFiles::list().size(), 10);
        QCOMPARE(RecentFiles::list().count(file(5)), 1);
    }

    void choosingOpensOrDropsAGoneFile()
    {
        start();
        const QString kept = file(1), gone = file(2);
        RecentFiles::add(kept);
        RecentFiles::add(gone);
        QFile::remove(gone);
        Notepad *doc = frame->activeDocument();
        shown(doc);
        doc->trigger("mnurecent1");
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages().first().contains(gone));
        QCOMPARE(RecentFiles::list(), QStringList({kept}));
        QCOMPARE(frame->documents().size(), 1);
        shown(doc);
        doc->trigger("mnurecent1");
        QCOMPARE(frame->activeDocument()->caption(), kept);
        QCOMPARE(frame->activeDocument()->Text1->Text(), QString("1"));
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
