#pragma once

class CommandRegistry;

// The small tools' menu items and frame buttons: calculator, symbol map, file properties,
// tip of the day, about box, colour palette and picture insertion.
namespace ToolsCommands {
void registerCommands(CommandRegistry &registry);
}
