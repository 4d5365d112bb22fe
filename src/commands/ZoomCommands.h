#pragma once

class CommandRegistry;

// The View menu's zoom items: larger, smaller and back to 100 % for the window's view.
namespace ZoomCommands {
void registerCommands(CommandRegistry &registry);
}
