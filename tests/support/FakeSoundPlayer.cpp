#include "support/FakeSoundPlayer.h"

void FakeSoundPlayer::play(const QString &path) { played.append(path); }
