#include "core/UtteranceTracker.h"

#include <QTest>

// When an utterance ends, told from the engine's state reports as engines send them.
class TestUtteranceTracker : public QObject {
    Q_OBJECT
private slots:
    void endsOnceAfterSpeaking_data()
    {
        QTest::addColumn<QString>("reports");  // S speaking, R ready, E error, x stopped, . 30 ms pass
        QTest::addColumn<int>("finished");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("spoken") << "SR...." << 1 << QStringList{};
        QTest::newRow("stale ready before speaking") << "R....SR...." << 1 << QStringList{};
        QTest::newRow("only a stale ready") << "R......" << 0 << QStringList{};
        QTest::newRow("idle inside a sentence") << "SR.SR...." << 1 << QStringList{};
        QTest::newRow("ready twice") << "SRR...." << 1 << QStringList{};
        QTest::newRow("error once") << "SE.E...." << 0 << QStringList{"engine error"};
        QTest::newRow("error before speaking") << "E...." << 0 << QStringList{"engine error"};
        QTest::newRow("stopped") << "Sx.R...." << 0 << QStringList{};
        QTest::newRow("stopped while settling") << "SRx...." << 0 << QStringList{};
        QTest::newRow("never starts") << "........" << 0 << QStringList{UtteranceTracker::NeverStarted};
    }
    void endsOnceAfterSpeaking()
    {
        QFETCH(QString, reports);
        QFETCH(int, finished);
        QFETCH(QStringList, failed);
        UtteranceTracker tracker(nullptr, 60, 200);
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
            default: QTest::qWait(30);
            }
        }
        QCOMPARE(ended, finished);
        QCOMPARE(why, failed);
        QCOMPARE(tracker.busy(), reports.startsWith("R......") && !reports.contains('S'));
    }
};

QTEST_MAIN(TestUtteranceTracker)
#include "tst_utterancetracker.moc"
