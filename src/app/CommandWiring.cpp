#include "app/CommandWiring.h"

#include "app/FrameCommands.h"
#include "commands/DocumentCommands.h"
#include "commands/RecentFileCommands.h"
#include "commands/ZoomCommands.h"
#include "editing/EditingCommands.h"
#include "html/HtmlCommands.h"
#include "print/PrintCommands.h"
#include "spell/SpellCommands.h"
#include "tools/ToolsCommands.h"

namespace CommandWiring {

void registerAll(CommandRegistry &registry)
{
    DocumentCommands::registerCommands(registry);
    EditingCommands::registerCommands(registry);
    FrameCommands::registerCommands(registry);
    PrintCommands::registerCommands(registry);
    HtmlCommands::registerCommands(registry);
    ToolsCommands::registerCommands(registry);
    SpellCommands::registerCommands(registry);
    RecentFileCommands::registerCommands(registry);
    ZoomCommands::registerCommands(registry);
}

} // namespace CommandWiring
