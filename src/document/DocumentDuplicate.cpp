#include "document/DocumentDuplicate.h"

#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"

#include <QTemporaryFile>

Notepad *DocumentDuplicate::DuplicateTXT(Workspace &workspace)
{
    Notepad *source = workspace.activeDocument();
    if (!source)
        return nullptr;
    // A name of its own, so two programs duplicating at once never read each other's text.
    QTemporaryFile temp(DocumentFiles::TempFolder() + QStringLiteral("/corvintmp-XXXXXX.tmp"));
    if (!temp.open())
        return nullptr;
    temp.close();
    if (!source->Text1->SaveFile(temp.fileName(), RichTextBox::TextType))
        return nullptr;
    Notepad *copy = workspace.NewDocument(QString());
    if (copy)
        copy->Text1->LoadFile(temp.fileName(), RichTextBox::TextType);
    temp.remove();
    return copy;
}
