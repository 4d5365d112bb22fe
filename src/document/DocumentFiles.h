#pragma once
#include <QString>

class Workspace;
class Notepad;

// New, Open, Save, Save As, Revert to saved and Insert Text File.
class DocumentFiles {
public:
    static inline const QString Filter = QStringLiteral(
        "Text files (*.txt)|*.txt|RTF Files (*.rtf)|*.rtf|Ini Files (*.ini)|*.ini|"
        "Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*");

    static void OpenDocument(Workspace &workspace);
    // True when the document was written; false when cancelled or failed (a failure is shown).
    static bool SaveDocument(Workspace &workspace, Notepad *doc);
    static bool SaveDocumentAs(Workspace &workspace, Notepad *doc);
    static void RevertToSaved(Notepad *doc);
    static void InsertTextFile(Workspace &workspace, Notepad *doc);
    // The system's temporary folder.
    static QString TempFolder();

private:
    static bool write(Notepad *doc, const QString &path);
};
