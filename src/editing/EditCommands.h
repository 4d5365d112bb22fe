#pragma once

class CommandRegistry;

// The Edit menu's history, clipboard and selection commands, and the Insert menu's path and
// object commands.
namespace EditCommands {
void registerCommands(CommandRegistry &registry);
}
