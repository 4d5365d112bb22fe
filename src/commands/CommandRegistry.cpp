#include "commands/CommandRegistry.h"

#include "document/BuiltMenus.h"
#include "document/Notepad.h"
#include "document/Workspace.h"

#include <QAction>
#include <QPointer>

void CommandRegistry::add(const QString &id, CommandTarget target, Handler handler)
{
    Q_ASSERT_X(!m_entries.contains(id), "CommandRegistry::add", qPrintable(id));
    m_entries.insert(id, {target, std::move(handler)});
}

bool CommandRegistry::run(const QString &id, Workspace &workspace, Notepad *origin, bool checked) const
{
    const auto it = m_entries.constFind(id);
    if (it == m_entries.cend())
        return false;
    Notepad *doc = nullptr;
    switch (it->target) {
    case CommandTarget::Window:
        doc = origin ? origin : workspace.activeDocument();
        break;
    case CommandTarget::ActiveDocument:
        doc = workspace.activeDocument();
        if (!doc)
            doc = origin;
        break;
    case CommandTarget::Frame:
        doc = origin ? origin : workspace.activeDocument();
        break;
    }
    if (!doc && it->target != CommandTarget::Frame)
        return false;
    it->handler(CommandContext{workspace, doc, checked});
    return true;
}

void CommandRegistry::bind(QAction *action, const QString &id, Workspace &workspace, Notepad *origin) const
{
    QPointer<Notepad> from(origin);
    const bool hasOrigin = origin != nullptr;
    QObject::connect(action, &QAction::triggered, action, [this, id, &workspace, from, hasOrigin](bool checked) {
        // A window's menu never acts for another window once its own has gone.
        if (hasOrigin && !from)
            return;
        run(id, workspace, from.data(), checked);
    });
}

void CommandRegistry::bindMenus(const BuiltMenus &menus, Workspace &workspace, Notepad *origin) const
{
    for (auto it = menus.actions.cbegin(); it != menus.actions.cend(); ++it)
        if (contains(it.key()))
            bind(it.value(), it.key(), workspace, origin);
}

void CommandRegistry::runWindowHooks(Notepad &doc) const
{
    for (const WindowHook &hook : m_windowHooks)
        hook(doc);
}
