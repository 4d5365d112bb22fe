/*
 * Registers three window commands that zoom the view of the window's text box: a step in, a step
 * out (both through ZoomLevels from the current zoom) and a reset to a factor of 1, plus a window
 * hook that gives the zoom-in action a second shortcut.
 */
#include "commands/ZoomCommands.h"

#include "commands/CommandRegistry.h"
#include "core/ZoomLevels.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"

#include <QAction>

namespace ZoomCommands {

void registerCommands(CommandRegistry &r)
{
    using C = const CommandContext &;
    r.add("mnuzoomin", CommandTarget::Window, [](C c) { c.doc->Text1->setZoom(ZoomLevels::in(c.doc->Text1->zoom())); });
    r.add("mnuzoomout", CommandTarget::Window,
          [](C c) { c.doc->Text1->setZoom(ZoomLevels::out(c.doc->Text1->zoom())); });
    r.add("mnuzoomreset", CommandTarget::Window, [](C c) { c.doc->Text1->setZoom(1); });
    // Ctrl+= as well, for keyboards where + needs Shift.
    r.addWindowHook([](Notepad &doc) {
        // The hook adds no shortcut when the window has no action under that id.
        if (QAction *in = doc.action("mnuzoomin"))
            in->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    });
}

} // namespace ZoomCommands
