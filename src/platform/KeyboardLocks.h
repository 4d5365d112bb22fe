#pragma once
#include <functional>
#include <memory>
#include <optional>

// The keyboard's lock keys as the desktop reports them. The program reads them through
// create(), which tests point at a fake.
class KeyboardLocks {
public:
    // Each key's state, or nothing where the desktop cannot tell (no X keyboard extension:
    // the offscreen platform, Wayland).
    struct State {
        std::optional<bool> capsLock;
        std::optional<bool> numLock;
        bool operator==(const State &) const = default;
    };

    using Factory = std::function<std::unique_ptr<KeyboardLocks>()>;
    static std::unique_ptr<KeyboardLocks> create();
    // nullptr puts the real one back.
    static void setFactory(Factory factory);

    virtual ~KeyboardLocks() = default;
    virtual State read() = 0;
};
