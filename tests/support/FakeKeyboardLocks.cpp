#include "support/FakeKeyboardLocks.h"

void FakeKeyboardLocks::install(const State &initial)
{
    state = initial;
    reads = 0;
    KeyboardLocks::setFactory([] { return std::unique_ptr<KeyboardLocks>(new FakeKeyboardLocks); });
}

void FakeKeyboardLocks::uninstall() { KeyboardLocks::setFactory(nullptr); }
