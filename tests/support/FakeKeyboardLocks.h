#pragma once
#include "platform/KeyboardLocks.h"

// Lock keys as a test scripts them. Every reader the program makes while it is installed
// reports the one shared `state`, so a test changes it after the frame made its reader.
class FakeKeyboardLocks : public KeyboardLocks {
public:
    State read() override
    {
        ++reads;
        return state;
    }

    static inline State state;
    static inline int reads = 0;

    static void install(const State &initial);
    static void uninstall();
};
