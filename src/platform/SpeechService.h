#pragma once
#include <QObject>
#include <QString>

class QTextToSpeech;

// Reads text aloud with the desktop's speech engine. One utterance at a time; `finished`
// follows every `say` once it has been spoken or stopped.
class SpeechService : public QObject {
    Q_OBJECT
public:
    SpeechService();
    ~SpeechService() override;

    // False when no engine or no voice is installed.
    virtual bool hasVoice();
    virtual void say(const QString &text);
    virtual void stop();

signals:
    void finished();
    // The engine could not speak (no sound output, for one); nothing more follows.
    void failed(const QString &reason);

private:
    QTextToSpeech *engine();
    QTextToSpeech *m_engine = nullptr;
    bool m_speaking = false;
};
