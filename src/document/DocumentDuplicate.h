#pragma once

class Workspace;
class Notepad;

// "&Duplicate Window": a new untitled document with the active document's text, without its
// formatting, passed through a plain-text file in the temporary folder.
class DocumentDuplicate {
public:
    // The copy, or nullptr when there is no active document or nothing could be made.
    static Notepad *DuplicateTXT(Workspace &workspace);
};
