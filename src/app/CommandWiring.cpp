#include "app/CommandWiring.h"

#include "app/FrameCommands.h"
#include "commands/DocumentCommands.h"
#include "editing/EditingCommands.h"
#include "html/HtmlCommands.h"
#include "print/PrintCommands.h"
#include "commands/RecentFileCommands.h"
#include "commands/ZoomCommands.h"

namespace CommandWiring {

void registerAll(CommandRegistry &registry)
{
    DocumentCommands::registerCommands(registry);
    EditingCommands::registerCommands(registry);
    FrameCommands::registerCommands(registry);
    PrintCommands::registerCommands(registry);
    HtmlCommands::registerCommands(registry);
    RecentFileCommands::registerCommands(registry);
    ZoomCommands::registerCommands(registry);
}

} // namespace CommandWiring
