#include "print/PrintCommands.h"

#include "commands/CommandRegistry.h"
#include "core/PageSettings.h"
#include "document/Workspace.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "print/DocPreview.h"
#include "print/DocumentPrint.h"
#include "print/PageSetup.h"

namespace PrintCommands {

namespace {

bool printerFound(const QString &message)
{
    if (Services::printer().PaperSize() != 0)
        return true;
    Services::prompts().message(message, Workspace::AppTitle, PromptService::Buttons::Ok,
                                PromptService::Icon::Critical);
    return false;
}

} // namespace

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnupagesetup", T::Window, [](C c) { PageSetup::open(c.workspace); });
    r.add("Toolbar1.PageSetup", T::Frame, [](C c) { PageSetup::open(c.workspace); });
    r.add("mnuprint", T::Window, [](C c) {
        if (printerFound("No printer found! Printing not possible."))
            DocumentPrint::printText(c.workspace, *c.doc);
    });
    r.add("Toolbar1.Print", T::ActiveDocument, [](C c) { DocumentPrint::printText(c.workspace, *c.doc); });
    r.add("mnupprev", T::Window, [](C c) {
        if (printerFound("No printer found! Preview not possible."))
            DocPreview::open(c.workspace, *c.doc);
    });
    r.add("Toolbar1.PrintPreview", T::ActiveDocument, [](C c) { DocPreview::open(c.workspace, *c.doc); });
    // Every new document window starts with 25 mm margins.
    r.addWindowHook([](Notepad &) { PageSettings::instance().resetMargins(); });
}

} // namespace PrintCommands
