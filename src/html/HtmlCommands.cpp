#include "html/HtmlCommands.h"
#include "commands/CommandRegistry.h"
#include "document/Workspace.h"
#include "html/HTMLEditor.h"

namespace HtmlCommands {

void registerCommands(CommandRegistry &registry)
{
    registry.add("mnuhtmleditor", CommandTarget::Frame,
                 [](const CommandContext &c) { HTMLEditor::showEditor(c.workspace.frameWidget(), &c.workspace); });
}

} // namespace HtmlCommands
