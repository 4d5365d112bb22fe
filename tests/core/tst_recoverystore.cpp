// The recovery folder: entries round-trip, are written atomically and privately, damaged ones
// are reported and can be removed, and each run sees and removes only what is its own. A write
// that fails (a full disk) keeps the entry before it; links, pipes, devices and entries larger
// than they say are listed as damaged without waiting or reading them whole.
#include "core/DocumentIO.h"
#include "core/FileAccess.h"
#include "core/RecoveryStore.h"
#include "core/RtfWriter.h"
#include "support/FileSizeLimit.h"
#include "support/Watchdog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <sys/stat.h>

namespace {

ino_t inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

mode_t mode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

RecoveryEntry entry(int number, const QByteArray &rtf = "{\\rtf1 text}")
{
    RecoveryEntry e;
    e.number = number;
    e.caption = "Untitled:" + QString::number(number);
    e.time = QDateTime::currentDateTimeUtc();
    e.rtf = rtf;
    return e;
}

// Writes a small entry, then a large one while `fill` makes the disk too small for it. Empty
// when the write failed and the small entry is listed whole, alone; else what went wrong.
QString failedWriteKeepsTheEntry(const QString &folder, const std::function<void()> &fill, QString *error)
{
    RecoveryStore store(folder);
    if (!store.beginRun())
        return "no run";
    const RecoveryEntry kept = entry(1, "{\\rtf1 written before}");
    if (!store.write(kept))
        return "the small entry was not written";
    fill();
    if (store.write(entry(1, QByteArray(1'000'000, 'x')), error))
        return "the large entry counts as written";
    const QList<RecoveryEntry> all = store.list();
    if (all.size() != 1 || all.first().damaged || all.first().rtf != kept.rtf)
        return "the entry written before is not kept: " + (all.isEmpty() ? QString("none") : all.first().problem);
    // Nothing of the failed write is left beside it: the entry and the run's lock.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.size() != 2)
        return "left in the folder: " + files.join(' ');
    return {};
}

// An entry header announcing `length` bytes of text, followed by `body`.
QByteArray entryBytes(qint64 length, const QByteArray &body)
{
    QJsonObject h;
    h["run"] = "9x9";
    h["number"] = 1;
    h["length"] = length;
    h["sha1"] = "0";
    return "CorvinaRecovery 1\n" + QJsonDocument(h).toJson(QJsonDocument::Compact) + '\n' + body;
}

} // namespace

class TestRecoveryStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath("state/recovery"); }

private slots:
    void cleanup() { QDir(folder()).removeRecursively(); }

    void anEntryComesBackAsItWasWritten()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText("plain ");
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText("bold", bold);
        c.insertBlock();
        c.insertText("second line");
        RecoveryEntry e;
        e.number = 4;
        e.caption = "/home/someone/notes.txt";
        e.path = e.caption;
        e.caret = 9;
        e.format = {FileFormat::Type::PlainText, FileFormat::LineBreak::CrLf, false, TextEncoding::Kind::Windows1252};
        e.time = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
        e.preview = "plain bold second line";
        e.rtf = RtfWriter::write(&doc);

        RecoveryStore store(folder());
        QVERIFY(store.beginRun());
        QVERIFY(store.write(e));
        const QList<RecoveryEntry> all = store.list();
        QCOMPARE(all.size(), 1);
        const RecoveryEntry &back = all.first();
        QVERIFY2(!back.damaged, qPrintable(back.problem));
        QCOMPARE(back.fileName, store.fileNameFor(4));
        QCOMPARE(back.run, store.runId());
        QCOMPARE(back.pid, QCoreApplication::applicationPid());
        QCOMPARE(back.number, 4);
        QCOMPARE(back.caption, e.caption);
        QCOMPARE(back.path, e.path);
        QCOMPARE(back.caret, 9);
        QCOMPARE(back.format, e.format);
        QCOMPARE(back.time, e.time);
        QCOMPARE(back.preview, e.preview);
        QCOMPARE(back.rtf, e.rtf);
        QTextDocument read;
        QVERIFY(DocumentIO::decode(back.rtf, FileFormat::Type::Rtf, &read).ok);
        QCOMPARE(read.toPlainText(), doc.toPlainText());
        QTextCursor at(&read);
        at.setPosition(8);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        at.setPosition(3);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));
    }

    void aRewriteReplacesTheEntryWholeAndPrivately()
    {
        QDir().mkpath(folder());
        QFile::setPermissions(folder(), QFile::Permissions(0x7755));  // as a careless umask leaves it
        RecoveryStore store(folder());
        QVERIFY(store.beginRun());
        QCOMPARE(mode(folder()), mode_t(0700));
        const QString path = QDir(folder()).filePath(store.fileNameFor(1));
        QVERIFY(store.write(entry(1, QByteArray(100'000, 'a'))));
        QCOMPARE(mode(path), mode_t(0600));
        const ino_t before = inode(path);
        QVERIFY(store.write(entry(1, "{\\rtf1 new}")));
        // A new file renamed over the old one: a reader never sees half of either.
        QVERIFY(inode(path) != before);
        QCOMPARE(mode(path), mode_t(0600));
        QCOMPARE(store.list().size(), 1);
        QCOMPARE(store.list().first().rtf, QByteArray("{\\rtf1 new}"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);  // the entry and the run's lock
        // A folder someone removed is made again, private again.
        QVERIFY(QDir(folder()).removeRecursively());
        QVERIFY(store.write(entry(1)));
        QCOMPARE(mode(folder()), mode_t(0700));
        QCOMPARE(mode(path), mode_t(0600));
    }

    void damagedEntriesAreListedAndCanBeRemoved_data()
    {
        QTest::addColumn<int>("cut");        // bytes taken off the end
        QTest::addColumn<int>("flipAt");     // a byte changed there, counted from the end; -1 none
        QTest::addColumn<QByteArray>("bytes"); // when set, the whole file
        QTest::newRow("truncated body") << 5 << -1 << QByteArray();
        QTest::newRow("truncated header") << 0 << -1 << QByteArray("CorvinaRecovery 1\n{\"run\":\"x");
        QTest::newRow("changed byte") << 0 << 3 << QByteArray();
        QTest::newRow("not an entry") << 0 << -1 << QByteArray("{\\rtf1 someone else's file}");
        QTest::newRow("empty") << 0 << -1 << QByteArray("");
        QTest::newRow("header not json") << 0 << -1 << QByteArray("CorvinaRecovery 1\nnonsense\n{\\rtf1 }");
    }
    void damagedEntriesAreListedAndCanBeRemoved()
    {
        QFETCH(int, cut);
        QFETCH(int, flipAt);
        QFETCH(QByteArray, bytes);
        RecoveryStore store(folder());
        QVERIFY(store.beginRun());
        QVERIFY(store.write(entry(2, "{\\rtf1 a good entry beside it}")));
        QVERIFY(store.write(entry(3)));
        const QString path = QDir(folder()).filePath(store.fileNameFor(3));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray written = f.readAll();
        f.close();
        if (!bytes.isNull())
            written = bytes;
        written.chop(cut);
        if (flipAt >= 0)
            written[written.size() - 1 - flipAt] ^= 0x20;
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(written);
        f.close();
        // A leftover of an interrupted write is no entry at all.
        QFile leftover(path + ".Xq3ZrT");
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        const QList<RecoveryEntry> all = store.list();
        QCOMPARE(all.size(), 2);
        const auto bad = std::find_if(all.begin(), all.end(), [](const RecoveryEntry &e) { return e.damaged; });
        QVERIFY(bad != all.end());
        QCOMPARE(bad->fileName, store.fileNameFor(3));
        QCOMPARE(bad->run, store.runId());
        QVERIFY(!bad->problem.isEmpty());
        QVERIFY(store.remove(bad->fileName));
        QCOMPARE(store.list().size(), 1);
        QVERIFY(!store.list().first().damaged);
    }

    // A file size limit cuts the write short as a full disk does.
    void aFailedWriteKeepsTheEntryBefore()
    {
        std::unique_ptr<FileSizeLimit> limit;
        QString error;
        const QString problem = failedWriteKeepsTheEntry(folder(), [&] { limit = std::make_unique<FileSizeLimit>(8192); }, &error);
        QVERIFY(limit && limit->set());
        limit.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(!error.isEmpty());
    }

    // The same on a small disk that fills up (in a mount namespace of its own).
    void aFullDiskKeepsTheEntryBefore()
    {
        if (QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("No unshare here to mount a small disk.");
        QTemporaryDir disk;
        QProcess p;
        p.start("unshare", {"-rm", "sh", "-c",
                            "mount -t tmpfs -o size=64k corvina-full \"$1\" || exit 0; echo mounted;"
                            "exec \"$2\" --full-disk \"$1/recovery\"",
                            "sh", disk.path(), QCoreApplication::applicationFilePath()});
        QVERIFY(p.waitForFinished(60'000));
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        if (lines.value(0) != "mounted")
            QSKIP(qPrintable("No small disk can be mounted here: " + QString::fromLocal8Bit(p.readAllStandardError())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lines.value(1), QString("kept"));
        QCOMPARE(lines.value(2), QString("The disk is full."));
    }

    // The start-up listing finishes whatever lies in the folder, and takes none of these for
    // an entry it could recover; the good entry beside them is listed as good.
    void hostileFilesAreListedAsDamaged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to a good entry") << "link";
        QTest::newRow("huge size in the header") << "huge";
        QTest::newRow("longer than its header says") << "longer";
    }
    void hostileFilesAreListedAsDamaged()
    {
        QFETCH(QString, kind);
        RecoveryStore store(folder());
        QVERIFY(store.beginRun());
        QTemporaryDir elsewhere;
        RecoveryStore other(elsewhere.path());
        QVERIFY(other.beginRun());
        QVERIFY(other.write(entry(1)));
        const QString good = QDir(elsewhere.path()).filePath(other.fileNameFor(1));
        QVERIFY(QFile::copy(good, QDir(folder()).filePath("8x8-1" + RecoveryStore::Suffix)));
        const QString name = "9x9-1" + RecoveryStore::Suffix;
        const QString path = QDir(folder()).filePath(name);
        // Sparse: as large as the reader would take, costing no disk.
        const qint64 large = FileAccess::readLimit() - 1;
        if (kind == "zero") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "link") {
            QVERIFY(QFile::link(good, path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(entryBytes(kind == "huge" ? qint64(1) << 40 : 10, "{\\rtf1 x}"));
            f.close();
            QVERIFY(QFile::resize(path, large));
        }
        QList<RecoveryEntry> found;
        {
            Watchdog watchdog("listing the recovery folder", 20, 64);
            found = store.orphans();
        }
        QCOMPARE(found.size(), 2);
        for (const RecoveryEntry &e : found) {
            QCOMPARE(e.damaged, e.fileName == name);
            if (e.damaged)
                QVERIFY(!e.problem.isEmpty());
        }
        QVERIFY(store.remove(name));
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo::exists(good));
    }

    void eachRunSeesAndRemovesOnlyItsOwn()
    {
        RecoveryStore mine(folder());
        QVERIFY(mine.beginRun());
        QVERIFY(mine.write(entry(1)));
        {
            auto running = std::make_unique<RecoveryStore>(folder());
            QVERIFY(running->beginRun());
            QVERIFY(running->runId() != mine.runId());
            QVERIFY(running->write(entry(1)));
            QVERIFY(running->write(entry(2)));
            // Two running programs: neither is offered the other's entries.
            QVERIFY(mine.isRunning(running->runId()));
            QVERIFY(mine.orphans().isEmpty());
            QVERIFY(running->orphans().isEmpty());
            // Gone without ending cleanly (its lock goes with the process).
            running.reset();
        }
        const QList<RecoveryEntry> left = mine.orphans();
        QCOMPARE(left.size(), 2);
        for (const RecoveryEntry &e : left)
            QVERIFY(e.run != mine.runId());
        // A clean end removes this run's entries and lock, and nothing of the other run.
        mine.endRun();
        const QStringList files = QDir(folder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 3);  // the other run's two entries and its lock file
        for (const QString &name : files)
            QVERIFY2(!name.startsWith(mine.runId()), qPrintable(name));
        RecoveryStore next(folder());
        QVERIFY(next.beginRun());
        QCOMPARE(next.orphans().size(), 2);
    }
};

int main(int argc, char **argv)
{
    // Run by aFullDiskKeepsTheEntryBefore inside a small disk: the check, told on stdout.
    if (argc == 3 && qstrcmp(argv[1], "--full-disk") == 0) {
        QString error;
        const QString problem = failedWriteKeepsTheEntry(QString::fromLocal8Bit(argv[2]), [] {}, &error);
        std::printf("%s\n%s\n", qPrintable(problem.isEmpty() ? QString("kept") : problem), qPrintable(error));
        return 0;
    }
    QApplication app(argc, argv);
    TestRecoveryStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recoverystore.moc"
