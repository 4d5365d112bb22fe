#pragma once

class CommandRegistry;

// Commands that belong to the frame itself: the Options dialog and the toolbar buttons that
// no menu item shares.
namespace FrameCommands {
void registerCommands(CommandRegistry &registry);
}
