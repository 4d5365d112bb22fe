#include "core/UtteranceTracker.h"

UtteranceTracker::UtteranceTracker(QObject *parent, int settleMs, int startMs) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    m_start.setSingleShot(true);
    m_start.setInterval(startMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Settling)
            end(true);
    });
    connect(&m_start, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Starting)
            end(false, NeverStarted);
    });
}

void UtteranceTracker::said()
{
    m_settle.stop();
    m_phase = Phase::Starting;
    m_start.start();
}

void UtteranceTracker::stopped()
{
    m_phase = Phase::Idle;
    m_settle.stop();
    m_start.stop();
}

void UtteranceTracker::engineState(EngineState state, const QString &error)
{
    if (m_phase == Phase::Idle)
        return;
    switch (state) {
    case EngineState::Speaking:
    case EngineState::Paused:
        m_start.stop();
        m_settle.stop();
        m_phase = Phase::Speaking;
        break;
    case EngineState::Ready:
        // Before the engine has spoken, "ready" belongs to what came before.
        if (m_phase == Phase::Speaking) {
            m_phase = Phase::Settling;
            m_settle.start();
        }
        break;
    case EngineState::Error:
        end(false, error);
        break;
    }
}

void UtteranceTracker::end(bool ok, const QString &reason)
{
    stopped();
    if (ok)
        emit finished();
    else
        emit failed(reason);
}
