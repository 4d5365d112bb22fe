#pragma once

class CommandRegistry;

// The File menu's "Recent &Files": the items open their files; a file that is gone leaves the
// list with a message.
namespace RecentFileCommands {
void registerCommands(CommandRegistry &registry);
}
