#include "tools/ToolsCommands.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "tools/AboutF.h"
#include "tools/Calculate.h"
#include "tools/ColorChoose.h"
#include "tools/FileInfo.h"
#include "tools/InsertPicture.h"
#include "tools/Symbols.h"
#include "tools/TipDay.h"

#include <QApplication>
#include <QTextDocument>

namespace ToolsCommands {

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnucalculator", T::Frame, [](C c) {
        Calculate dlg(c.workspace.frameWidget());
        Services::prompts().exec(&dlg);
    });
    r.add("mnusymbol", T::Window, [](C c) {
        Symbols dlg(c.workspace, c.doc->Text1->document()->defaultFont().family(), c.workspace.frameWidget());
        Services::prompts().exec(&dlg);
    });
    r.add("mnufileproperties", T::Window, [](C c) {
        FileInfo dlg(c.doc->caption(), c.workspace.frameWidget());
        Services::prompts().exec(&dlg);
    });
    r.add("mnupicture", T::Frame, [](C c) {
        Services::prompts().show(new InsertPicture(c.workspace, c.workspace.frameWidget()));
    });
    r.add("Toolbar2.FontColor", T::Frame, [](C c) {
        Services::prompts().show(new ColorChoose(c.workspace, c.workspace.frameWidget()));
    });
    r.add("mnutipoftheday", T::Frame, [](C c) { TipDay::showFromMenu(c.workspace.frameWidget()); });
    r.add("mnuabout", T::Frame, [](C c) {
        // Over the window it was asked from: the frame, or the HTML editor.
        QWidget *active = QApplication::activeWindow();
        AboutF dlg(active ? active : c.workspace.frameWidget());
        Services::prompts().exec(&dlg);
    });
}

} // namespace ToolsCommands
