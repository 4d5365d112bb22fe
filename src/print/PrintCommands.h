#pragma once

class CommandRegistry;

// Page setup, print preview and printing: the File menu items and the frame's buttons.
namespace PrintCommands {

void registerCommands(CommandRegistry &registry);

} // namespace PrintCommands
