#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Notepad;
class QAction;
class Workspace;
struct BuiltMenus;

// Which document a command acts on.
enum class CommandTarget {
    Window,          // the document window whose menu fired it (the active one from a toolbar)
    ActiveDocument,  // the frame's active document at the moment it runs
    Frame,           // the frame; the document, if any, is only informative
};

// What a handler is given when its command runs.
struct CommandContext {
    Workspace &workspace;
    Notepad *doc;   // never nullptr for Window and ActiveDocument commands
    bool checked;   // the check state of the menu item or button after the click
};

// Every menu item and toolbar button runs a command through here, by its id: the control
// name of a menu item ("mnusave"), or "Toolbar<n>.<key>" for buttons that no menu item shares.
class CommandRegistry {
public:
    using Handler = std::function<void(const CommandContext &)>;
    using WindowHook = std::function<void(Notepad &)>;

    // Registering an id twice is a programming error and asserts.
    void add(const QString &id, CommandTarget target, Handler handler);
    bool contains(const QString &id) const { return m_entries.contains(id); }
    QStringList ids() const { return m_entries.keys(); }

    // Runs `id`; `origin` is the window whose menu fired it, nullptr for the frame's menu and
    // toolbars. False when the id is unknown or its target document does not exist.
    bool run(const QString &id, Workspace &workspace, Notepad *origin, bool checked = false) const;
    // Connects `action` to the command `id`.
    void bind(QAction *action, const QString &id, Workspace &workspace, Notepad *origin) const;
    // Connects every item of `menus` whose control name is a command.
    void bindMenus(const BuiltMenus &menus, Workspace &workspace, Notepad *origin) const;

    // Work a subsystem does for every new document window (event handlers, first passes).
    void addWindowHook(WindowHook hook) { m_windowHooks.append(std::move(hook)); }
    void runWindowHooks(Notepad &doc) const;

private:
    struct Entry {
        CommandTarget target;
        Handler handler;
    };
    QHash<QString, Entry> m_entries;
    QList<WindowHook> m_windowHooks;
};
