#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when an utterance handed to a speech engine has really ended, from the engine's state
// reports. Engines report loosely: a "ready" left over from the utterance before can arrive
// after the next one was handed over, and a sound server that runs dry for a moment reports
// "ready" in the middle of a sentence. An utterance therefore ends only once the engine has
// spoken and then stayed ready for a while; an error ends it once, whatever follows.
class UtteranceTracker : public QObject {
    Q_OBJECT
public:
    enum class EngineState { Ready, Speaking, Paused, Error };
    static constexpr int SettleMs = 300;
    static constexpr int StartMs = 20000;
    static inline const QString NeverStarted = QStringLiteral("The speech engine did not start speaking.");

    explicit UtteranceTracker(QObject *parent = nullptr, int settleMs = SettleMs, int startMs = StartMs);

    // An utterance was handed to the engine.
    void said();
    // The utterance was called off: nothing more is told about it.
    void stopped();
    void engineState(EngineState state, const QString &error = {});
    // Between said() and the end of that utterance.
    bool busy() const { return m_phase != Phase::Idle; }

signals:
    void finished();
    void failed(const QString &reason);

private:
    enum class Phase { Idle, Starting, Speaking, Settling };
    void end(bool ok, const QString &reason = {});

    Phase m_phase = Phase::Idle;
    QTimer m_settle;
    QTimer m_start;
};
