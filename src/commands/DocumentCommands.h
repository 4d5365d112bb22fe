#pragma once

class CommandRegistry;
class Notepad;

// The document windows' own commands: files, closing, the window arrangement and the View
// menu's toggles of the frame's parts.
namespace DocumentCommands {
void registerCommands(CommandRegistry &registry);
// The window's View marks set from what the frame shows.
void showViewMarks(Notepad &doc);
}
