#include "app/FrameCommands.h"

#include "app/MDIForm1.h"
#include "app/OptionsDialog.h"
#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace FrameCommands {

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnuoptions", T::Window, [](C c) {
        OptionsDialog dlg(c.workspace, c.doc);
        Services::prompts().exec(&dlg);
    });
    // The tray menu's items act on the frame itself.
    auto frame = [](C c) { return qobject_cast<MDIForm1 *>(c.workspace.frameWidget()); };
    r.add("mnurestorecorvina", T::Frame, [frame](C c) {
        if (MDIForm1 *f = frame(c))
            f->restoreFromTray();
    });
    r.add("mnuquitcorvinetray", T::Frame, [frame](C c) {
        if (MDIForm1 *f = frame(c))
            f->quitFromTray();
    });
}

} // namespace FrameCommands
