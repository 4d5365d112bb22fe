#pragma once
#include <QString>

class MDIForm1;
class Notepad;

// New, Open, Save, Save As, Revert to saved and Insert Text File.
class DocumentFiles {
public:
    static inline const QString Filter = QStringLiteral(
        "Text files (*.txt)|*.txt|RTF Files (*.rtf)|*.rtf|Ini Files (*.ini)|*.ini|"
        "Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*");

    static void OpenDocument(MDIForm1 &frame);
    // True when the document was written; false when cancelled or failed (a failure is shown).
    static bool SaveDocument(MDIForm1 &frame, Notepad *doc);
    static bool SaveDocumentAs(MDIForm1 &frame, Notepad *doc);
    static void RevertToSaved(MDIForm1 &frame, Notepad *doc);
    static void InsertTextFile(MDIForm1 &frame, Notepad *doc);
    // The system's temporary folder.
    static QString TempFolder();

private:
    static bool write(MDIForm1 &frame, Notepad *doc, const QString &path);
};
