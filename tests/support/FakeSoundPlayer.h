#pragma once
#include "platform/SoundPlayer.h"

#include <QStringList>

// Records play requests instead of making a sound.
class FakeSoundPlayer : public SoundPlayer {
public:
    void play(const QString &path) override;
    QStringList played;
};
