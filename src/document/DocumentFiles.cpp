#include "document/DocumentFiles.h"

#include "core/CodePage.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QFile>

void DocumentFiles::OpenDocument(Workspace &workspace)
{
    CommonDialog &cm = workspace.commonDialog();
    cm.Filter = Filter;
    cm.DialogTitle = "Open File";
    cm.CancelError = true;
    if (!cm.ShowOpen())
        return;
    workspace.NewDocument(cm.FileName);
}

bool DocumentFiles::write(Notepad *doc, const QString &path)
{
    if (doc->Text1->SaveFile(path))
        return true;
    Services::prompts().message("The document could not be saved to " + path + ".\r\n"
                                    + doc->Text1->lastError(),
                                Workspace::FrameCaption, PromptService::Buttons::Ok,
                                PromptService::Icon::Critical);
    return false;
}

bool DocumentFiles::SaveDocument(Workspace &workspace, Notepad *doc)
{
    if (!doc)
        return false;
    if (!doc->isUntitled())
        return write(doc, doc->caption());
    CommonDialog &cm = workspace.commonDialog();
    cm.Filter = Filter;
    cm.DialogTitle = "Save File";
    cm.CancelError = false;
    if (!cm.ShowSave())
        return false;
    const QString path = cm.FileName;
    if (!write(doc, path))
        return false;
    doc->setPath(path);
    return true;
}

bool DocumentFiles::SaveDocumentAs(Workspace &workspace, Notepad *doc)
{
    if (!doc)
        return false;
    CommonDialog &cm = workspace.commonDialog();
    cm.Filter = Filter;
    cm.DialogTitle = "Save As";
    cm.CancelError = false;
    if (!cm.ShowSave())
        return false;
    doc->setPath(cm.FileName);
    return write(doc, cm.FileName);
}

void DocumentFiles::RevertToSaved(Notepad *doc)
{
    const QString text = "The text in [" + doc->caption()
                         + "] has changed.\r\nDo you want to reload file and loose changes?";
    const auto answer = Services::prompts().message(text, Workspace::FrameCaption, PromptService::Buttons::YesNo,
                                                    PromptService::Icon::Warning);
    if (answer == PromptService::Yes) {
        if (doc->Text1->LoadFile(doc->caption()))
            doc->action("mnurevert")->setEnabled(false);
        else
            Services::prompts().message("The file " + doc->caption() + " could not be read.\r\n"
                                            + doc->Text1->lastError(),
                                        Workspace::FrameCaption, PromptService::Buttons::Ok,
                                        PromptService::Icon::Warning);
    }
    doc->Text1->SetFocus();
}

void DocumentFiles::InsertTextFile(Workspace &workspace, Notepad *doc)
{
    CommonDialog &cm = workspace.commonDialog();
    cm.DialogTitle = "Insert File";
    cm.FileName.clear();
    cm.Filter = Filter;
    cm.CancelError = false;
    if (!cm.ShowOpen() || cm.FileName.isEmpty())
        return;
    QFile f(cm.FileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Services::prompts().message("Error opening " + cm.FileName, "Error!", PromptService::Buttons::Ok,
                                    PromptService::Icon::Warning);
        return;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        Services::prompts().message("Error opening " + cm.FileName, "Error!", PromptService::Buttons::Ok,
                                    PromptService::Icon::Warning);
        return;
    }
    doc->Text1->setSelText(CodePage::decodeTextFile(bytes));
}

QString DocumentFiles::TempFolder() { return PlatformMap::tempFolder(); }
