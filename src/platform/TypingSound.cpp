#include "platform/TypingSound.h"
#include "platform/PlatformMap.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"

namespace {
QString g_value;
}

QString TypingSound::value() { return g_value; }

void TypingSound::setValue(const QString &value) { g_value = value; }

QString TypingSound::soundFile() { return PlatformMap::dataFile(QStringLiteral("Others/Type.wav")); }

void TypingSound::play()
{
    if (isOn())
        Services::sound().play(soundFile());
}
