#pragma once
#include "core/TextSearch.h"

#include <QString>

class CommandRegistry;
class Notepad;
class Workspace;

// "&Find ...", "F&ind Next" (F3), "&Replace" and the standard toolbar's Find button.
namespace FindCommands {

// The last search of a frame: what F3 repeats.
struct LastSearch {
    QString text;
    QString replacement;
    SearchOptions options;
};
LastSearch &lastSearch(Workspace &workspace);

void registerCommands(CommandRegistry &registry);

// Selects the next match in `doc` from its selection, going round at the end with a notice in
// the status bar; tells the user when there is none. True when a match is selected.
bool findNext(Workspace &workspace, Notepad *doc, const LastSearch &search);
// Replaces the selection when it is a match, then selects the next match.
bool replace(Workspace &workspace, Notepad *doc, const LastSearch &search);
// Replaces every match as one change and shows the count in the status bar.
int replaceAll(Workspace &workspace, Notepad *doc, const LastSearch &search);
// Opens the frame's dialog (or brings it forward) in Find or Replace mode.
void showDialog(Workspace &workspace, bool replaceMode);

} // namespace FindCommands
