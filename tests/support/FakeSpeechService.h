#pragma once
#include "platform/SpeechService.h"

#include <QStringList>

// Records what it is asked to say; a test ends each utterance with finishOne().
class FakeSpeechService : public SpeechService {
public:
    bool voice = true;
    QStringList said;
    int stops = 0;
    bool speaking = false;

    bool hasVoice() override { return voice; }
    void say(const QString &text) override
    {
        said << text;
        speaking = true;
    }
    void stop() override
    {
        ++stops;
        speaking = false;
    }
    void failOne(const QString &reason)
    {
        speaking = false;
        emit failed(reason);
    }
    void finishOne()
    {
        speaking = false;
        emit finished();
    }
};
