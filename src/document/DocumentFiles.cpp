#include "document/DocumentFiles.h"

#include "core/CodePage.h"
#include "core/FileAccess.h"
#include "core/PlainTextLoss.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QFileInfo>

void DocumentFiles::OpenDocument(Workspace &workspace)
{
    CommonDialog &cm = workspace.commonDialog();
    cm.Filter = Filter;
    cm.FilterIndex = 1;
    cm.DialogTitle = "Open File";
    cm.CancelError = true;
    if (!cm.ShowOpen())
        return;
    workspace.NewDocument(cm.FileName);
}

bool DocumentFiles::write(Notepad *doc, const QString &path, const FileFormat &format)
{
    if (format.type == FileFormat::Type::PlainText && PlainTextLoss::wouldLose(doc->Text1->document())) {
        const QString text = "[" + doc->caption() + "] has formatting that plain text cannot keep.\r\nSave it to "
                             + path + " as plain text without the formatting?";
        if (Services::prompts().message(text, Workspace::FrameCaption, PromptService::Buttons::OkCancel,
                                        PromptService::Icon::Warning)
            != PromptService::Ok)
            return false;
    }
    // Another program's version is not overwritten without asking.
    if (!doc->isUntitled() && path == doc->state().path() && doc->fileChangedOnDisk()
        && Services::prompts().message("The file " + path
                                           + " has been changed by another program since it was opened or saved."
                                             "\r\nDo you want to overwrite it?",
                                       Workspace::FrameCaption, PromptService::Buttons::YesNo,
                                       PromptService::Icon::Warning)
               != PromptService::Yes)
        return false;
    if (doc->saveFile(path, format))
        return true;
    Services::prompts().message("The document could not be saved to " + path + ".\r\n"
                                    + doc->Text1->lastError(),
                                Workspace::FrameCaption, PromptService::Buttons::Ok,
                                PromptService::Icon::Critical);
    return false;
}

bool DocumentFiles::askPath(Workspace &workspace, Notepad *doc, const QString &title, QString *path,
                            FileFormat *format)
{
    CommonDialog &cm = workspace.commonDialog();
    cm.Filter = Filter;
    cm.FilterIndex = 1;
    cm.DialogTitle = title;
    cm.CancelError = false;
    if (!cm.ShowSave())
        return false;
    const QString patterns = CommonDialog::filterPatterns(Filter, cm.FilterIndex);
    const FileFormat current = doc->state().format();
    const FileFormat::Type type = FileFormat::typeForFilter(patterns, cm.FileName, current.type);
    *path = FileFormat::withFilterSuffix(patterns, cm.FileName, type);
    // The dialog asked about replacing the name as typed, not the one with the extension.
    if (*path != cm.FileName && QFileInfo::exists(*path)
        && Services::prompts().message(*path + " already exists.\r\nDo you want to replace it?", title,
                                       PromptService::Buttons::YesNo, PromptService::Icon::Warning)
               != PromptService::Yes)
        return false;
    // Two windows on one file would overwrite each other's saves.
    for (Notepad *other : workspace.documents())
        if (other != doc && !other->isUntitled()
            && FileAccess::identity(other->state().path()) == FileAccess::identity(*path)) {
            Services::prompts().message(*path + " is open in the window [" + other->caption()
                                            + "].\r\nClose that window first, or choose another name.",
                                        title, PromptService::Buttons::Ok, PromptService::Icon::Warning);
            return false;
        }
    // Keeping the type keeps the line breaks too.
    *format = type == current.type ? current
              : type == FileFormat::Type::Rtf ? FileFormat::rtf()
                                              : FileFormat::plainText();
    return true;
}

bool DocumentFiles::SaveDocument(Workspace &workspace, Notepad *doc)
{
    if (!doc)
        return false;
    if (!doc->isUntitled())
        return write(doc, doc->state().path(), doc->state().format());
    QString path;
    FileFormat format;
    if (!askPath(workspace, doc, "Save File", &path, &format) || !write(doc, path, format))
        return false;
    doc->setPath(path);
    return true;
}

bool DocumentFiles::SaveDocumentAs(Workspace &workspace, Notepad *doc)
{
    if (!doc)
        return false;
    QString path;
    FileFormat format;
    // The new name is taken only once the file is written.
    if (!askPath(workspace, doc, "Save As", &path, &format) || !write(doc, path, format))
        return false;
    doc->setPath(path);
    return true;
}

void DocumentFiles::RevertToSaved(Notepad *doc)
{
    const QString text = "The text in [" + doc->caption()
                         + "] has changed.\r\nDo you want to reload file and loose changes?";
    const auto answer = Services::prompts().message(text, Workspace::FrameCaption, PromptService::Buttons::YesNo,
                                                    PromptService::Icon::Warning);
    if (answer == PromptService::Yes && !doc->loadFile(doc->state().path()))
        Services::prompts().message("The file " + doc->caption() + " could not be read.\r\n"
                                        + doc->Text1->lastError(),
                                    Workspace::FrameCaption, PromptService::Buttons::Ok,
                                    PromptService::Icon::Warning);
    doc->Text1->SetFocus();
}

void DocumentFiles::InsertTextFile(Workspace &workspace, Notepad *doc)
{
    CommonDialog &cm = workspace.commonDialog();
    cm.DialogTitle = "Insert File";
    cm.FileName.clear();
    cm.Filter = Filter;
    cm.FilterIndex = 1;
    cm.CancelError = false;
    if (!cm.ShowOpen() || cm.FileName.isEmpty())
        return;
    QByteArray bytes;
    const QString error = FileAccess::read(cm.FileName, &bytes);
    if (!error.isEmpty()) {
        Services::prompts().message("Error opening " + cm.FileName + "\r\n" + error, "Error!",
                                    PromptService::Buttons::Ok, PromptService::Icon::Warning);
        return;
    }
    doc->Text1->setSelText(CodePage::decodeTextFile(bytes));
}

QString DocumentFiles::TempFolder() { return PlatformMap::tempFolder(); }
