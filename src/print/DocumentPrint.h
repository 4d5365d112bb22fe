#pragma once
#include <QList>
#include <QString>

class Notepad;
class RichTextBox;
class Workspace;

// Printing a document: the composed text (header, text, footer) laid out page by page on the
// printer with the margins of the page settings.
namespace DocumentPrint {

// Builds the composed text of `doc` (codes expanded against the active window's caption)
// into its hidden control rtfTmp, in the font pages are laid out in.
void composeText(Workspace &workspace, Notepad &doc);
// printText: composes, asks the print dialog, prints. False when nothing was printed.
bool printText(Workspace &workspace, Notepad &doc);

struct Outcome {
    bool printed = false;
    int pages = 0;
    QList<int> pageStarts;   // where each printed page begins
    QString error;   // why the job could not be started or finished
};
// Prints the whole content of `control` with margins measured from the sheet's edges, in
// twips, each page on its section's paper, and ends the job. A page that makes no progress
// ends the job.
Outcome PrintDocumentPages(RichTextBox &control, int left, int top, int right, int bottom);

// The message shown when a job fails.
QString failureMessage(const QString &reason);

} // namespace DocumentPrint
