#pragma once
#include <QHash>
#include <QPointer>
#include <QString>

class QSoundEffect;

// Plays short WAV files without waiting for them to end. Each file is loaded once and kept;
// a missing file or a machine without an audio output is ignored without a word.
class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;
    virtual ~SoundPlayer();

    virtual void play(const QString &path);

private:
    QHash<QString, QPointer<QSoundEffect>> m_effects;
    int m_hasOutput = -1; // unknown until the first play
};
