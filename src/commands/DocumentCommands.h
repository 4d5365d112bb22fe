#pragma once

class CommandRegistry;

// The document windows' own commands: files, closing, the window arrangement and the View
// menu's toggles of the frame's parts.
namespace DocumentCommands {
void registerCommands(CommandRegistry &registry);
}
