#include "document/DocumentFiles.h"

#include "core/CodePage.h"
#include "core/DocumentIO.h"
#include "core/FileAccess.h"
#include "core/PlainTextLoss.h"
#include "core/RtfParts.h"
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

bool DocumentFiles::write(Notepad *doc, const QString &path, const FileFormat &requested)
{
    FileFormat format = requested;
    if (format.type == FileFormat::Type::PlainText && PlainTextLoss::wouldLose(doc->Text1->document())) {
        const QString text = "[" + doc->caption() + "] has formatting that plain text cannot keep.\r\nSave it to "
                             + path + " as plain text without the formatting?";
        if (Services::prompts().message(text, Workspace::FrameCaption, PromptService::Buttons::OkCancel,
                                        PromptService::Icon::Warning)
            != PromptService::Ok)
            return false;
    }
    // A character the encoding cannot hold is never dropped or replaced: UTF-8 holds them all.
    if (const auto bad = DocumentIO::firstUnencodable(doc->Text1->document(), format)) {
        if (Services::prompts().message(unencodableQuestion(doc->caption(), path, format, bad->character, bad->line),
                                        Workspace::FrameCaption, PromptService::Buttons::YesNo,
                                        PromptService::Icon::Warning)
            != PromptService::Yes)
            return false;
        format.encoding = TextEncoding::Kind::Utf8;
        format.byteOrderMark = false;
        format.trailingBytes.clear();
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
    if (doc->saveFile(path, format)) {
        // Parts of another program's file that cannot be shown yet went back unchanged.
        const QStringList kept = format.type == FileFormat::Type::Rtf ? RtfParts::keptKinds(doc->Text1->document())
                                                                      : QStringList();
        if (!kept.isEmpty())
            Services::prompts().message(RtfParts::keptMessage(doc->caption(), kept), Workspace::FrameCaption,
                                        PromptService::Buttons::Ok, PromptService::Icon::Information);
        return true;
    }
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
    // Keeping the type keeps the line breaks and the encoding too.
    *format = type == current.type ? current
              : type == FileFormat::Type::Rtf ? FileFormat::rtf()
                                              : FileFormat::plainText();
    if (type == FileFormat::Type::PlainText) {
        const QList<TextEncoding::Choice> &choices = TextEncoding::choices();
        QStringList names;
        for (const TextEncoding::Choice &c : choices)
            names << c.name;
        const auto pick = Services::prompts().choose(EncodingPrompt.arg(QFileInfo(*path).fileName()), title, names,
                                                     int(TextEncoding::choiceIndex(format->encoding,
                                                                                   format->byteOrderMark)));
        if (!pick || *pick < 0 || *pick >= choices.size())
            return false;
        if (format->encoding != choices[*pick].kind)
            format->trailingBytes.clear(); // an odd byte belongs to the encoding it was read in
        format->encoding = choices[*pick].kind;
        format->byteOrderMark = choices[*pick].bom;
    }
    return true;
}

QString DocumentFiles::unencodableQuestion(const QString &caption, const QString &path, const FileFormat &format,
                                           const QString &character, int line)
{
    return "[" + caption + "] has characters that " + TextEncoding::name(format.encoding, format.byteOrderMark)
           + " cannot hold, the first in line " + QString::number(line) + ": \"" + character
           + "\".\r\nSave it to " + path + " in UTF-8 instead?";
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
