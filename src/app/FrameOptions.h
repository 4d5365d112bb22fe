#pragma once
#include "document/Workspace.h"
#include "platform/BrowserChoice.h"

#include <QStringList>
#include <array>

// What the Options dialog shows and sets: the frame's parts, the browser for links and
// previews, the autosave interval, spelling as you type. Kept in the settings store's "Options" section.
struct FrameOptions {
    static constexpr int Views = 8;
    static inline const QString Section = QStringLiteral("Options");
    static inline const QString AutoSaveKey = QStringLiteral("AutoSaveMinutes");
    static constexpr int DefaultAutoSave = 1;
    // The parts in the order of the dialog's boxes; their captions are also their keys.
    static const std::array<Workspace::View, Views> &parts();
    static const QStringList &captions();

    std::array<bool, Views> shown{};
    BrowserChoice::Choice browser = BrowserChoice::Choice::Unset;
    int autoSaveMinutes = DefaultAutoSave;
    bool spellAsYouType = true;

    // The frame's state now and the stored choices.
    static FrameOptions current(const Workspace &ws);
    // Shows the parts, refreshes every window's View marks and stores everything.
    void apply(Workspace &ws) const;
    // At start-up: the stored parts' states; parts never stored keep their defaults.
    static void restore(Workspace &ws);
    // Stores one part's state as the dialog's OK would.
    static void remember(Workspace::View part, bool on);
};
