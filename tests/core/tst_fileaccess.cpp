// Reading files for documents: regular files only, bounded by size; names of the same file;
// messages for failed writes.
#include "core/FileAccess.h"
#include "support/FifoWatch.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestFileAccess : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void readsTheWholeFile()
    {
        QByteArray bytes(300 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(7);
        for (char &c : bytes)
            c = char(gen.bounded(256));
        const QString path = write("random.bin", bytes);
        QByteArray read;
        QCOMPARE(FileAccess::read(path, &read), QString());
        QCOMPARE(read, bytes);
        QCOMPARE(FileAccess::read(write("empty.txt", {}), &read), QString());
        QCOMPARE(read, QByteArray());
    }

    // A pipe is refused without being opened (reading it would wait for a writer forever), a
    // device such as /dev/zero without reading it (it never ends).
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << "folder" << "folder";
        QTest::newRow("named pipe") << "fifo" << "pipe";
        QTest::newRow("/dev/zero") << "/dev/zero" << "device";
        QTest::newRow("/dev/null") << "/dev/null" << "device";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QString path = kind;
        if (kind == "folder") {
            path = dir.filePath("a-folder");
            QVERIFY(QDir().mkpath(path));
        }
        const QString pipe = dir.filePath("pipe");
        QFile::remove(pipe);
        FifoWatch watch(pipe);
        QVERIFY(watch.made());
        if (kind == "fifo")
            path = pipe;
        QByteArray read("untouched");
        const QString error = FileAccess::read(path, &read);
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(read, QByteArray("untouched"));
        QCOMPARE(watch.opened(), 0);
        QCOMPARE(FileAccess::notRegular(path), error);
    }

    void regularAndMissingFilesAreNoneOfThat()
    {
        QCOMPARE(FileAccess::notRegular(write("plain.txt", "x")), QString());
        QCOMPARE(FileAccess::notRegular(dir.filePath("missing.txt")), QString());
        QByteArray read;
        QVERIFY(!FileAccess::read(dir.filePath("missing.txt"), &read).isEmpty());
    }

    // The size is checked before anything is read, so a sparse file of any size costs nothing.
    void refusesFilesLargerThanTheLimit()
    {
        const QString path = write("sparse.bin", {});
        QVERIFY(QFile::resize(path, 2 * 1024 * 1024));
        QByteArray read;
        const QString error = FileAccess::read(path, &read, 1024 * 1024);
        QVERIFY2(error.contains("too large"), qPrintable(error));
        QCOMPARE(read, QByteArray());
        QCOMPARE(FileAccess::read(path, &read, 2 * 1024 * 1024), QString());
        QCOMPARE(read.size(), 2 * 1024 * 1024);

        // The default limit never passes 1 GiB, whatever the memory.
        QVERIFY(FileAccess::readLimit() <= qint64(1) << 30);
        QVERIFY(FileAccess::readLimit() >= 1024 * 1024);
        QVERIFY(QFile::resize(path, (qint64(1) << 30) + 1));
        QVERIFY(FileAccess::read(path, &read).contains("too large"));
    }

    // Files of /proc report no size but have content; reading goes on to the end.
    void readsFilesThatReportNoSize()
    {
        QByteArray read;
        QCOMPARE(FileAccess::read("/proc/self/status", &read), QString());
        QVERIFY(read.contains("Name:"));
    }

    void identityNamesTheFileNotThePath()
    {
        const QString file = write("same.txt", "x");
        const QString link = dir.filePath("link.txt");
        QVERIFY(QFile::link(file, link));
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        const QString roundabout = dir.filePath("sub/../same.txt");
        QCOMPARE(FileAccess::identity(link), FileAccess::identity(file));
        QCOMPARE(FileAccess::identity(roundabout), FileAccess::identity(file));
        QVERIFY(FileAccess::identity(dir.filePath("other.txt")) != FileAccess::identity(file));
        // A file that does not exist yet is named by its clean absolute path.
        QCOMPARE(FileAccess::identity(dir.filePath("sub/../new.txt")), QDir::cleanPath(dir.filePath("new.txt")));
    }

    // The program's own files are read without following links, wherever they point.
    void readNoFollowRefusesLinks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a regular file") << "file";
        QTest::newRow("/dev/zero") << "/dev/zero";
        QTest::newRow("a named pipe") << "fifo";
        QTest::newRow("nothing") << "missing";
    }
    void readNoFollowRefusesLinks()
    {
        QFETCH(QString, target);
        const QString file = write("target.txt", "linked text");
        const QString pipe = dir.filePath("linked-pipe");
        QFile::remove(pipe);
        FifoWatch watch(pipe);
        QVERIFY(watch.made());
        const QString to = target == "file" ? file : target == "fifo" ? pipe : target == "missing" ? dir.filePath("gone") : target;
        const QString link = dir.filePath("link");
        QFile::remove(link);
        QVERIFY(QFile::link(to, link));
        QByteArray read("untouched");
        const QString error = FileAccess::readNoFollow(link, &read, 1024);
        QVERIFY(!error.isEmpty());
        QCOMPARE(read, QByteArray("untouched"));
        QCOMPARE(watch.opened(), 0);
        // The same file by its own name is read.
        if (target == "file") {
            QVERIFY2(error.contains("link"), qPrintable(error));
            QCOMPARE(FileAccess::readNoFollow(file, &read, 1024), QString());
            QCOMPARE(read, QByteArray("linked text"));
        }
    }

    // A head read takes the start of a larger file without reading the rest.
    void headReadsTheStartOfALargerFile()
    {
        const QString path = write("large-head.bin", "header line\n");
        QVERIFY(QFile::resize(path, qint64(1) << 30));
        QByteArray read;
        QCOMPARE(FileAccess::readNoFollow(path, &read, 6, true), QString());
        QCOMPARE(read, QByteArray("header"));
        QVERIFY(FileAccess::readNoFollow(path, &read, 6).contains("too large"));
        QCOMPARE(FileAccess::readNoFollow(write("short.txt", "abc"), &read, 6, true), QString());
        QCOMPARE(read, QByteArray("abc"));
        QFile::remove(path);
    }

    // Every byte or a reason: a device that is always full fails buffered and direct writes.
    void writeAllWritesEverythingOrSaysWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("says");
        QTest::newRow("regular file") << "file" << 200'000 << "";
        QTest::newRow("full device, small") << "/dev/full" << 10 << "The disk is full.";
        QTest::newRow("full device, large") << "/dev/full" << 200'000 << "The disk is full.";
    }
    void writeAllWritesEverythingOrSaysWhy()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        QFETCH(QString, says);
        if (path == "file")
            path = dir.filePath("written.bin");
        else if (!QFile::exists(path))
            QSKIP("This system has no /dev/full.");
        const QByteArray bytes(size, 'w');
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(FileAccess::writeAll(f, bytes), says);
        f.close();
        QByteArray back;
        if (says.isEmpty()) {
            QCOMPARE(FileAccess::read(path, &back), QString());
            QCOMPARE(back, bytes);
        }
    }

    void writeErrorsSayWhatHappened_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("says");
        QTest::newRow("disk full") << int(QFileDevice::ResourceError) << "No space left on device"
                                   << "The disk is full.";
        QTest::newRow("no rights") << int(QFileDevice::PermissionsError) << "" << "You are not allowed to write there.";
        QTest::newRow("unknown") << int(QFileDevice::WriteError) << "Unknown error"
                                 << "The file could not be written completely.";
        QTest::newRow("system text kept") << int(QFileDevice::OpenError) << "No such file or directory"
                                          << "No such file or directory";
    }
    void writeErrorsSayWhatHappened()
    {
        QFETCH(int, error);
        QFETCH(QString, detail);
        QFETCH(QString, says);
        QCOMPARE(FileAccess::writeError(QFileDevice::FileError(error), detail), says);
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
