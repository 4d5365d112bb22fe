#pragma once

class CommandRegistry;

// The Tools menu's "&HTML Editor" and the frame's HTML editor button.
namespace HtmlCommands {
void registerCommands(CommandRegistry &registry);
}
