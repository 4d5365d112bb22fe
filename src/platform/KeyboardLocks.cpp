#include "platform/KeyboardLocks.h"
#include "platform/XkbKeyboardLocks.h"

namespace {
KeyboardLocks::Factory &factory()
{
    static KeyboardLocks::Factory f;
    return f;
}
} // namespace

std::unique_ptr<KeyboardLocks> KeyboardLocks::create()
{
    if (factory())
        return factory()();
    return std::make_unique<XkbKeyboardLocks>();
}

void KeyboardLocks::setFactory(Factory f) { factory() = std::move(f); }
