#pragma once
#include <QString>

// The application-wide typing-sound switch and the click it plays.
class TypingSound {
public:
    // "Yes" while the sound is on, empty otherwise; starts empty.
    static QString value();
    static void setValue(const QString &value);
    static bool isOn() { return value() == QLatin1String("Yes"); }

    // Starts Others/Type.wav beside the program when the switch is on; never waits, never fails.
    static void play();
    static QString soundFile();
};
