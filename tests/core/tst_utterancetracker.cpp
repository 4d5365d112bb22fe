#include "core/UtteranceTracker.h"

#include <QTest>

// When an utterance ends, told from the engine's state reports as engines send them.
class TestUtteranceTracker : public QObject {
    Q_OBJECT
private slots:
    void endsOnceAfterSpeaking_data()
    {
        // S speaking, R ready, E error, x stopped; "." a moment well inside the settling time,
        // "W" well past it (two of them past the start time), so a loaded machine reads alike.
        QTest::addColumn<QString>("reports");
        QTest::addColumn<int>("finished");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("spoken") << "SRW" << 1 << QStringList{};
        QTest::newRow("stale ready before speaking") << "R.SRW" << 1 << QStringList{};
        QTest::newRow("only a stale ready") << "R." << 0 << QStringList{};
        QTest::newRow("idle inside a sentence") << "SR.SRW" << 1 << QStringList{};
        QTest::newRow("ready twice") << "SRRW" << 1 << QStringList{};
        QTest::newRow("error once") << "SE.EW" << 0 << QStringList{"engine error"};
        QTest::newRow("error before speaking") << "EW" << 0 << QStringList{"engine error"};
        QTest::newRow("stopped") << "Sx.RW" << 0 << QStringList{};
        QTest::newRow("stopped while settling") << "SRxW" << 0 << QStringList{};
        QTest::newRow("never starts") << "WW" << 0 << QStringList{UtteranceTracker::NeverStarted};
    }
    void endsOnceAfterSpeaking()
    {
        QFETCH(QString, reports);
        QFETCH(int, finished);
        QFETCH(QStringList, failed);
        const int settle = 300, start = 900;
        UtteranceTracker tracker(nullptr, settle, start);
        int ended = 0;
        QStringList why;
        connect(&tracker, &UtteranceTracker::finished, this, [&] { ++ended; });
        connect(&tracker, &UtteranceTracker::failed, this, [&](const QString &w) { why << w; });
        tracker.said();
        QVERIFY(tracker.busy());
        for (QChar c : reports) {
            switch (c.unicode()) {
            case 'S': tracker.engineState(UtteranceTracker::EngineState::Speaking); break;
            case 'R': tracker.engineState(UtteranceTracker::EngineState::Ready); break;
            case 'E': tracker.engineState(UtteranceTracker::EngineState::Error, "engine error"); break;
            case 'x': tracker.stopped(); break;
            case '.': QTest::qWait(5); break;
            default: QTest::qWait(2 * settle); break;
            }
        }
        QCOMPARE(ended, finished);
        QCOMPARE(why, failed);
        QCOMPARE(tracker.busy(), reports == "R.");
    }
};

QTEST_MAIN(TestUtteranceTracker)
#include "tst_utterancetracker.moc"
