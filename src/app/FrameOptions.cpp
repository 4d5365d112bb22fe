#include "app/FrameOptions.h"

#include "app/MDIForm1.h"
#include "commands/DocumentCommands.h"
#include "document/AutoSaver.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "spell/SpellUnderliner.h"

#include <algorithm>

const std::array<Workspace::View, FrameOptions::Views> &FrameOptions::parts()
{
    using V = Workspace::View;
    static const std::array<V, Views> p = {V::StandardToolbar, V::FontToolbar, V::ToolsToolbar, V::OthersToolbar,
                                           V::Rulers,          V::StatusBar,   V::FileTree,     V::StayOnTop};
    return p;
}

const QStringList &FrameOptions::captions()
{
    static const QStringList c = {"Standar", "Font",       "Tools",          "Others",
                                  "Rulers",  "Status bar", "File tree view", "Stay on Top"};
    return c;
}

FrameOptions FrameOptions::current(const Workspace &ws)
{
    FrameOptions o;
    for (int i = 0; i < Views; ++i)
        o.shown[size_t(i)] = ws.isViewShown(parts()[size_t(i)]);
    o.browser = BrowserChoice::current();
    bool ok = false;
    const int minutes =
        Services::settings().get(Section, AutoSaveKey, QString::number(DefaultAutoSave)).toInt(&ok);
    o.autoSaveMinutes = ok && minutes >= 0 ? minutes : DefaultAutoSave;
    o.spellAsYouType = SpellUnderliner::enabled();
    return o;
}

void FrameOptions::apply(Workspace &ws) const
{
    SettingsStore &store = Services::settings();
    for (int i = 0; i < Views; ++i) {
        const bool on = shown[size_t(i)];
        if (ws.isViewShown(parts()[size_t(i)]) != on)
            ws.setViewShown(parts()[size_t(i)], on);
        store.set(Section, captions()[i], on ? "1" : "0");
    }
    BrowserChoice::set(browser);
    store.set(Section, AutoSaveKey, QString::number(autoSaveMinutes));
    // The new interval counts from now.
    if (auto *frame = dynamic_cast<MDIForm1 *>(&ws))
        frame->autoSaver().setMinutes(autoSaveMinutes);
    if (spellAsYouType != SpellUnderliner::enabled())
        SpellUnderliner::setEnabled(spellAsYouType);
    store.sync();
    for (Notepad *doc : ws.documents())
        DocumentCommands::showViewMarks(*doc);
}

void FrameOptions::restore(Workspace &ws)
{
    for (int i = 0; i < Views; ++i) {
        const QString v = Services::settings().get(Section, captions()[i]);
        if (v == QLatin1String("1") || v == QLatin1String("0"))
            ws.setViewShown(parts()[size_t(i)], v == QLatin1String("1"));
    }
}

void FrameOptions::remember(Workspace::View part, bool on)
{
    const auto &all = parts();
    const auto at = std::find(all.begin(), all.end(), part);
    if (at == all.end())
        return;
    SettingsStore &store = Services::settings();
    const QString key = captions()[int(at - all.begin())];
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    if (store.get(Section, key) == value)
        return;
    store.set(Section, key, value);
    store.sync();
}
