#pragma once

class Notepad;

// Commands and event handlers that features add to every document window.
namespace NotepadFeatures {
// Called once per window, after its menus and control exist and before its load steps.
void install(Notepad &doc);
}
