#include "commands/DocumentCommands.h"

#include "commands/CommandRegistry.h"
#include "document/DocumentDuplicate.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/Workspace.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

namespace DocumentCommands {

namespace {

using View = Workspace::View;
using Arrangement = Workspace::Arrangement;

// The View menu's check items and the frame part each one shows.
struct ViewItem {
    const char *id;
    View part;
};
constexpr ViewItem viewItems[] = {
    {"mnustandar", View::StandardToolbar}, {"mnufonttoolbar", View::FontToolbar},
    {"mnutoolstoolbar", View::ToolsToolbar}, {"mnuwindowtoolbar", View::OthersToolbar},
    {"mnuruler", View::Rulers},             {"mnustatusbar", View::StatusBar},
    {"mnufiletreeview", View::FileTree},    {"mnudoctabs", View::DocumentTabs},
    {"mnustayontop", View::StayOnTop},
};

struct ArrangeItem {
    const char *id;
    Arrangement how;
};
constexpr ArrangeItem arrangeItems[] = {
    {"mnutilehorizontal", Arrangement::TileHorizontal}, {"mnutilevertical", Arrangement::TileVertical},
    {"mnucascade", Arrangement::Cascade},               {"mnuarrangeicons", Arrangement::ArrangeIcons},
};

struct StateItem {
    const char *id;
    Qt::WindowState state;
};
constexpr StateItem stateItems[] = {
    {"mnuminimizeall", Qt::WindowMinimized},
    {"mnumaximizeall", Qt::WindowMaximized},
    {"mnurestoreall", Qt::WindowNoState},
};

} // namespace

void showViewMarks(Notepad &doc)
{
    for (const ViewItem &item : viewItems)
        if (QAction *a = doc.action(item.id))
            a->setChecked(doc.workspace().isViewShown(item.part));
}

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    r.add("mnunew", T::Frame, [](const CommandContext &c) { c.workspace.NewDocument(QString()); });
    r.add("mnuopen", T::Frame, [](const CommandContext &c) { DocumentFiles::OpenDocument(c.workspace); });
    r.add("mnuexit", T::Frame, [](const CommandContext &c) { c.workspace.Exit(); });
    r.add("mnucloseall", T::Frame, [](const CommandContext &c) { c.workspace.CloseAll(); });

    r.add("mnusave", T::Window, [](const CommandContext &c) { DocumentFiles::SaveDocument(c.workspace, c.doc); });
    r.add("mnusaveas", T::Window,
          [](const CommandContext &c) { DocumentFiles::SaveDocumentAs(c.workspace, c.doc); });
    r.add("mnurevert", T::Window, [](const CommandContext &c) { DocumentFiles::RevertToSaved(c.doc); });
    r.add("mnutextfile", T::Window,
          [](const CommandContext &c) { DocumentFiles::InsertTextFile(c.workspace, c.doc); });
    r.add("mnuclose", T::Window, [](const CommandContext &c) {
        if (QMdiSubWindow *w = c.doc->subWindow())
            w->close();
    });

    r.add("mnuduplicate", T::Frame, [](const CommandContext &c) { DocumentDuplicate::DuplicateTXT(c.workspace); });
    for (const ArrangeItem &item : arrangeItems) {
        const Arrangement how = item.how;
        r.add(item.id, T::Frame, [how](const CommandContext &c) { c.workspace.Arrange(how); });
    }
    for (const StateItem &item : stateItems) {
        const Qt::WindowState state = item.state;
        r.add(item.id, T::Frame, [state](const CommandContext &c) { c.workspace.SetAllWindowStates(state); });
    }
    // A click inverts what the frame shows, not the item's own mark, which in another window
    // may be out of date; then every window's marks show the frame again.
    for (const ViewItem &item : viewItems) {
        const View part = item.part;
        r.add(item.id, T::Frame, [part](const CommandContext &c) {
            c.workspace.setViewShown(part, !c.workspace.isViewShown(part));
            for (Notepad *doc : c.workspace.documents())
                showViewMarks(*doc);
        });
    }
    // Parts also hide by other ways (the toolbar area's own menu), so a View menu reads the
    // frame each time it opens.
    r.addWindowHook([](Notepad &doc) {
        showViewMarks(doc);
        for (const char *name : {"mnuview", "mnutoolbar"})
            if (QMenu *menu = doc.menus().menus.value(name))
                QObject::connect(menu, &QMenu::aboutToShow, &doc, [&doc] { showViewMarks(doc); });
    });
}

} // namespace DocumentCommands
