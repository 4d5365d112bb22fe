#include "platform/SpeechService.h"

#include <QTextToSpeech>

SpeechService::SpeechService() = default;
SpeechService::~SpeechService() = default;

// The engine starts on first use: most runs never read aloud.
QTextToSpeech *SpeechService::engine()
{
    if (!m_engine && !QTextToSpeech::availableEngines().isEmpty()) {
        m_engine = new QTextToSpeech(this);
        connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            if (!m_speaking || (s != QTextToSpeech::Ready && s != QTextToSpeech::Error))
                return;
            m_speaking = false;
            if (s == QTextToSpeech::Error)
                emit failed(m_engine->errorString());
            else
                emit finished();
        });
    }
    return m_engine;
}

bool SpeechService::hasVoice()
{
    QTextToSpeech *e = engine();
    return e && e->state() != QTextToSpeech::Error && !e->availableVoices().isEmpty();
}

void SpeechService::say(const QString &text)
{
    if (!hasVoice()) {
        emit finished();
        return;
    }
    m_speaking = true;
    m_engine->say(text);
}

void SpeechService::stop()
{
    if (m_engine && m_speaking)
        m_engine->stop();
}
