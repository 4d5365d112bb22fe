#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QTextToSpeech;
class UtteranceTracker;

// Reads text aloud with the desktop's speech engine. One utterance at a time; `finished`
// follows every `say` once it has been spoken, `failed` once when it could not be; after
// `stop` neither follows. The engine is the best ranked of the installed ones that has a voice
// (speech-dispatcher, then flite, on Debian).
class SpeechService : public QObject {
    Q_OBJECT
public:
    SpeechService();
    ~SpeechService() override;

    // False when no engine or no voice is installed.
    virtual bool hasVoice();
    // Says `text`, calling off what is being said.
    virtual void say(const QString &text);
    virtual void stop();
    // Whether the engine is sounding now.
    virtual bool isSpeaking();
    // The engine in use, empty when there is none.
    QString engineName();

signals:
    void finished();
    // The engine could not speak (no sound output, for one); nothing more follows.
    void failed(const QString &reason);

private:
    QTextToSpeech *engine();
    static QTextToSpeech *open(const QString &name, QObject *parent);
    void sayPending(bool evenIfSounding = false);
    bool sounding() const;

    QPointer<QTextToSpeech> m_engine;
    bool m_looked = false;
    UtteranceTracker *m_tracker = nullptr;
    QString m_pending;
    bool m_hasPending = false;
    int m_turn = 0;  // counts the texts handed to say()
};
