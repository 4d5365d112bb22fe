#include "commands/RecentFileCommands.h"

#include "commands/CommandRegistry.h"
#include "core/RecentFileList.h"
#include "document/Notepad.h"
#include "document/RecentFiles.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QMenu>

namespace RecentFileCommands {

void registerCommands(CommandRegistry &r)
{
    for (int i = 0; i < RecentFileList::Max; ++i) {
        r.add(QStringLiteral("mnurecent%1").arg(i + 1), CommandTarget::Window, [i](const CommandContext &c) {
            const QString path = RecentFiles::list().value(i);
            if (path.isEmpty())
                return;
            if (!QFileInfo::exists(path)) {
                RecentFiles::remove(path);
                Services::prompts().message("The file " + path
                                                + " no longer exists.\r\nIt has been removed from the recent files.",
                                            Workspace::AppTitle, PromptService::Buttons::Ok,
                                            PromptService::Icon::Warning);
                return;
            }
            c.workspace.NewDocument(path);
        });
    }
    // The list changes in any window; each shows it afresh when its File menu opens.
    r.addWindowHook([](Notepad &doc) {
        RecentFiles::showIn(doc);
        if (QMenu *file = doc.menus().menus.value("mnufile"))
            QObject::connect(file, &QMenu::aboutToShow, &doc, [&doc] { RecentFiles::showIn(doc); });
    });
}

} // namespace RecentFileCommands
