#include "editing/EditingCommands.h"

#include "commands/CommandRegistry.h"
#include "editing/DateTime.h"
#include "editing/DocumentReader.h"
#include "editing/EditCommands.h"
#include "editing/EncryptionCommands.h"
#include "editing/FindCommands.h"
#include "editing/FormatCommands.h"
#include "editing/GotoForm.h"
#include "editing/HyperlinkHandler.h"

namespace EditingCommands {

void registerCommands(CommandRegistry &registry)
{
    EditCommands::registerCommands(registry);
    FormatCommands::registerCommands(registry);
    EncryptionCommands::registerCommands(registry);
    GotoForm::registerCommands(registry);
    FindCommands::registerCommands(registry);
    DateTime::registerCommands(registry);
    DocumentReader::registerCommands(registry);
    registry.addWindowHook(&HyperlinkHandler::install);
}

} // namespace EditingCommands
