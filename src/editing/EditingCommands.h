#pragma once

class CommandRegistry;

// Everything the editing subsystem adds to the program: its commands and what it attaches to
// every new document window.
namespace EditingCommands {
void registerCommands(CommandRegistry &registry);
}
