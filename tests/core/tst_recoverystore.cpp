// The recovery folder: entries round-trip, are written atomically and privately, damaged ones
// are reported and can be removed, and each run sees and removes only what is its own.
#include "core/DocumentIO.h"
#include "core/RecoveryStore.h"
#include "core/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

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

QTEST_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
