#pragma once
#include "core/FileFormat.h"

#include <QString>

class Workspace;
class Notepad;

// New, Open, Save, Save As, Revert to saved and Insert Text File.
class DocumentFiles {
public:
    // The first entry shows both kinds of document, so the dialogs open on it.
    static inline const QString Filter = QStringLiteral(
        "Documents (*.rtf *.txt)|*.rtf;*.txt|"
        "Text files (*.txt)|*.txt|RTF Files (*.rtf)|*.rtf|Ini Files (*.ini)|*.ini|"
        "Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*");

    // Asked after the file name when the document is saved as plain text; "%1" is the file's name.
    static inline const QString EncodingPrompt = QStringLiteral("Encoding of %1:");
    // Asked before anything is written when the encoding cannot hold a character of the text.
    static QString unencodableQuestion(const QString &caption, const QString &path, const FileFormat &format,
                                       const QString &character, int line);

    static void OpenDocument(Workspace &workspace);
    // True when the document was written; false when cancelled or failed (a failure is shown).
    // Save writes the format the file was read in; Save As (and the first Save of an untitled
    // document) the one the chosen filter stands for.
    static bool SaveDocument(Workspace &workspace, Notepad *doc);
    static bool SaveDocumentAs(Workspace &workspace, Notepad *doc);
    static void RevertToSaved(Notepad *doc);
    static void InsertTextFile(Workspace &workspace, Notepad *doc);
    // The system's temporary folder.
    static QString TempFolder();

private:
    // Asks for a file name, and for plain text its encoding; false when cancelled. `format`
    // gets the format to write.
    static bool askPath(Workspace &workspace, Notepad *doc, const QString &title, QString *path,
                        FileFormat *format);
    // Writes the document and marks it saved; asks first when plain text would drop formatting
    // or its encoding cannot hold a character (Yes writes UTF-8).
    static bool write(Notepad *doc, const QString &path, const FileFormat &requested);
};
