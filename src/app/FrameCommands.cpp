#include "app/FrameCommands.h"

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
}

} // namespace FrameCommands
