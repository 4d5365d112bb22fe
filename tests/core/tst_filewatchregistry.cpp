#include "core/FileWatchRegistry.h"
#include "core/WatchedFile.h"
#include "support/InotifyCount.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// The program's one file watcher: any number of watched files costs one inotify instance, and
// each subscriber hears of its own file only.
class TestFileWatchRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // As editors save: a new file beside it, renamed over it.
    void replace(const QString &target, const QByteArray &bytes)
    {
        const QString temp = target + ".new";
        write(temp, bytes);
        QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0);
    }
    static FileWatchRegistry &registry() { return FileWatchRegistry::shared(); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void manyFilesTakeOneInstance()
    {
        const int before = inotifyInstances();
        std::vector<std::unique_ptr<WatchedFile>> watches;
        for (int i = 0; i < 300; ++i) {
            const QString file = path(QString("doc%1.txt").arg(i));
            write(file, QByteArray::number(i));
            watches.push_back(std::make_unique<WatchedFile>(file));
        }
        QVERIFY2(inotifyInstances() <= before + 1,
                 qPrintable(QString("%1 inotify instances for 300 files, %2 before").arg(inotifyInstances()).arg(before)));
        QCOMPARE(registry().watchedFiles().size(), 300);
        // The last of them is watched as well as the first.
        QSignalSpy last(watches.back().get(), &WatchedFile::changed);
        write(watches.back()->path(), "changed");
        QTRY_VERIFY_WITH_TIMEOUT(last.count() >= 1, 5000);
        watches.clear();
        QVERIFY(registry().watchedFiles().isEmpty());
        QVERIFY(registry().watchedFolders().isEmpty());
    }

    void aChangeReachesOnlyItsSubscribers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("written in place") << "write";
        QTest::newRow("replaced by rename") << "replace";
        QTest::newRow("deleted") << "delete";
    }
    void aChangeReachesOnlyItsSubscribers()
    {
        QFETCH(QString, how);
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            write(path(name), "first");
        WatchedFile a1(path("a.txt")), a2(path("a.txt")), b(path("b.txt")), c(path("c.txt"));
        QCOMPARE(registry().subscriberCount(path("a.txt")), 2);
        QSignalSpy toldA1(&a1, &WatchedFile::changed), toldA2(&a2, &WatchedFile::changed),
            toldB(&b, &WatchedFile::changed), toldC(&c, &WatchedFile::changed);
        if (how == "write")
            write(path("a.txt"), "second version");
        else if (how == "replace")
            replace(path("a.txt"), "second version");
        else
            QVERIFY(QFile::remove(path("a.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(toldA1.count() >= 1 && toldA2.count() >= 1, 5000);
        // The system reports in order: once c has heard of its change, b would have heard of a's.
        write(path("c.txt"), "a marker");
        QTRY_VERIFY_WITH_TIMEOUT(toldC.count() >= 1, 5000);
        QCOMPARE(toldB.count(), 0);
    }

    // After a rename or a delete the system watches no file there; the new one is watched again,
    // so even a write in place, which its folder does not report, is heard.
    void aNewFileInTheOldOnesPlaceIsWatched_data()
    {
        QTest::addColumn<bool>("deleteFirst");
        QTest::newRow("replaced by rename") << false;
        QTest::newRow("deleted and made again") << true;
    }
    void aNewFileInTheOldOnesPlaceIsWatched()
    {
        QFETCH(bool, deleteFirst);
        const QString file = path("doc.txt");
        write(file, "first");
        WatchedFile watch(file);
        QSignalSpy told(&watch, &WatchedFile::changed);
        if (deleteFirst) {
            QVERIFY(QFile::remove(file));
            QTRY_VERIFY_WITH_TIMEOUT(told.count() >= 1, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!registry().watchedFiles().contains(file), 5000);
            write(file, "made again");
        } else {
            replace(file, "second version");
        }
        QTRY_VERIFY_WITH_TIMEOUT(told.count() >= (deleteFirst ? 2 : 1), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(registry().watchedFiles().contains(file), 5000);
        const qsizetype before = told.count();
        write(file, "a third, longer version");
        QTRY_VERIFY_WITH_TIMEOUT(told.count() > before, 5000);
    }

    void unsubscribingRemovesThePath()
    {
        const QString one = path("one.txt");
        write(one, "1");
        QDir(m_dir->path()).mkdir("sub");
        const QString other = path("sub/other.txt");
        write(other, "2");
        auto first = std::make_unique<WatchedFile>(one);
        auto second = std::make_unique<WatchedFile>(one);
        QCOMPARE(registry().watchedFiles(), QStringList{one});
        QCOMPARE(registry().watchedFolders(), QStringList{m_dir->path()});
        first.reset();
        QCOMPARE(registry().watchedFiles(), QStringList{one});
        QCOMPARE(registry().subscriberCount(one), 1);
        // Moving to another file leaves the first one, and its folder, unwatched.
        second->setPath(other);
        QCOMPARE(registry().watchedFiles(), QStringList{other});
        QCOMPARE(registry().watchedFolders(), QStringList{m_dir->path() + "/sub"});
        QCOMPARE(registry().subscriberCount(one), 0);
        QSignalSpy told(second.get(), &WatchedFile::changed);
        second->setPath(QString());
        QVERIFY(registry().watchedFiles().isEmpty());
        QVERIFY(registry().watchedFolders().isEmpty());
        write(other, "changed after leaving");
        // A fresh subscriber in the same folder hears its own file; the one that left hears nothing.
        const QString marker = path("sub/marker.txt");
        write(marker, "m");
        WatchedFile watch(marker);
        QSignalSpy markerTold(&watch, &WatchedFile::changed);
        write(marker, "changed");
        QTRY_VERIFY_WITH_TIMEOUT(markerTold.count() >= 1, 5000);
        QCOMPARE(told.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFileWatchRegistry)
#include "tst_filewatchregistry.moc"
