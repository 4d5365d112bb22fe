#include "editing/EditCommands.h"

#include "commands/CommandRegistry.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/ObjectInsert.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/TypingSound.h"

namespace EditCommands {

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnuundo", T::Window, [](C c) { c.doc->Undo(); });
    r.add("mnuredo", T::Window, [](C c) { c.doc->Redo(); });
    r.add("mnucut", T::Window, [](C c) { c.doc->Text1->WmCut(); });
    r.add("mnucopy", T::Window, [](C c) { c.doc->Text1->WmCopy(); });
    r.add("mnupaste", T::Window, [](C c) { c.doc->Text1->WmPaste(); });
    r.add("mnudelete", T::Window, [](C c) { c.doc->Text1->setSelText(QString()); });
    r.add("mnuselectall", T::Window, [](C c) {
        c.doc->Text1->setSelStart(0);
        c.doc->Text1->setSelLength(TextPositions::externalLength(c.doc->Text1->document()));
    });
    r.add("mnuwordwrap", T::Window, [](C c) {
        c.doc->ApplyWordWrap(c.checked ? Notepad::WordWrap::WindowEdge : Notepad::WordWrap::None);
    });
    // The switch is application-wide.
    r.add("mnuusesounds", T::Window,
          [](C c) { TypingSound::setValue(c.checked ? QStringLiteral("Yes") : QString()); });
    r.add("mnupathandfile", T::Window, [](C c) {
        if (!c.doc->isUntitled())
            c.doc->Text1->setSelText(c.doc->caption());
    });
    r.add("mnuobject", T::ActiveDocument, [](C c) {
        const auto path = Services::prompts().openFile(ObjectInsert::DialogTitle, ObjectInsert::Filter, QString());
        if (!path)
            return;
        // The dialog may have changed which window is active.
        Notepad *target = c.workspace.activeDocument();
        if (!target)
            target = c.doc;
        target->Text1->SetFocus();
        ObjectInsert::insertFile(*target->Text1, *path);
    });
}

} // namespace EditCommands
