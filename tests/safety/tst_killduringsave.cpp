// Kills saves at random moments: every run must leave the old or the new file whole.
// CORVINA_KILL_RUNS sets the number of runs (default 30). Every other kill aims at the writing
// to the disk (after the document has been turned into bytes), the others anywhere in the
// save. The document is 20 MB of plain text; scripts/kill-during-save.sh does the same with
// RTF (or text) for longer runs. Both types go through the same writing.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestKillDuringSave : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QByteArray refA, refB;
    QProcess helper;

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The helper's next line of output.
    QByteArray nextLine()
    {
        while (!helper.canReadLine())
            if (!helper.waitForReadyRead(120000))
                return {};
        return helper.readLine().trimmed();
    }

    // The next line that is not "writing".
    QByteArray doneLine()
    {
        QByteArray line = nextLine();
        while (line == "writing")
            line = nextLine();
        return line;
    }

private slots:
    void initTestCase()
    {
        QProcess prepare;
        prepare.start(CORVINA_SAVE_HELPER, {"prepare", dir.path(), "20", "text"});
        QVERIFY(prepare.waitForFinished(180000));
        QVERIFY2(prepare.exitCode() == 0, prepare.readAllStandardError().constData());
        refA = readFile(dir.filePath("a.ref"));
        refB = readFile(dir.filePath("b.ref"));
        QVERIFY(refA.size() >= 20 * 1024 * 1024);
        QVERIFY(refA != refB);
        helper.start(CORVINA_SAVE_HELPER, {"loop", dir.path()});
        QCOMPARE(nextLine(), QByteArray("ready"));
    }

    void cleanupTestCase()
    {
        helper.closeWriteChannel();
        helper.waitForFinished();
    }

    void killedSavesLeaveTheOldOrTheNewFile()
    {
        const int runs = qEnvironmentVariableIsSet("CORVINA_KILL_RUNS") ? qEnvironmentVariableIntValue("CORVINA_KILL_RUNS")
                                                                         : 30;
        const QString target = dir.filePath("target");
        // How long a save and its writing take, so the kills spread over the whole of them.
        QElapsedTimer clock;
        clock.start();
        helper.write("save\n");
        QVERIFY(nextLine().startsWith("saving "));
        QCOMPARE(nextLine(), QByteArray("writing"));
        const qint64 encodeMs = clock.elapsed();
        QCOMPARE(nextLine(), QByteArray("done saved"));
        const qint64 saveMs = qMax<qint64>(1, clock.elapsed());
        const qint64 writeMs = qMax<qint64>(1, saveMs - encodeMs);
        QCOMPARE(readFile(target), refB);

        QRandomGenerator gen(quint32(QDateTime::currentMSecsSinceEpoch()));
        int oldFiles = 0, newFiles = 0, finished = 0;
        for (int run = 0; run < runs; ++run) {
            const QByteArray before = readFile(target);
            helper.write("save\n");
            const QByteArray saving = nextLine();
            QVERIFY(saving.startsWith("saving "));
            const bool atWriting = run % 2 == 0;
            if (atWriting)
                QCOMPARE(nextLine(), QByteArray("writing"));
            QTest::qSleep(int(gen.bounded((atWriting ? writeMs : saveMs) * 12 / 10 + 1)));
            ::kill(pid_t(saving.mid(7).toInt()), SIGKILL);
            const QByteArray done = doneLine();
            QVERIFY2(done == "done killed" || done == "done saved", done.constData());
            finished += done == "done saved";
            const QByteArray after = readFile(target);
            QVERIFY2(after == refA || after == refB,
                     qPrintable(QString("run %1: the file is neither version (%2 bytes)").arg(run).arg(after.size())));
            (after == before ? oldFiles : newFiles) += 1;
            // A killed save may leave its temporary file behind: litter, not loss.
            for (const QString &name : QDir(dir.path()).entryList({"target?*"}, QDir::Files))
                QFile::remove(dir.filePath(name));
        }
        qInfo("%d runs, one save %lld ms (writing %lld ms): %d kept the old file, %d had the new one "
              "(%d of them finished)",
              runs, saveMs, writeMs, oldFiles, newFiles, finished);
    }
};

QTEST_GUILESS_MAIN(TestKillDuringSave)
#include "tst_killduringsave.moc"
