#include "html/HtmlCommands.h"
#include "commands/CommandRegistry.h"
#include "document/Workspace.h"
#include "html/Browser.h"
#include "html/HTMLEditor.h"
#include "platform/BrowserChoice.h"

#include <QLineEdit>
#include <QTimer>

namespace HtmlCommands {

void registerCommands(CommandRegistry &registry)
{
    registry.add("mnuhtmleditor", CommandTarget::Frame,
                 [](const CommandContext &c) { HTMLEditor::showEditor(c.workspace.frameWidget(), &c.workspace); });
    // Links clicked in the documents, when the user prefers the program's own browser.
    BrowserChoice::setWindow([](QWidget *owner, const QString &address) {
        const bool fresh = !Browser::instance();
        Browser *b = Browser::create(owner);
        b->Text1->setText(address);
        b->show();
        if (fresh)
            QTimer::singleShot(0, b, [b] { b->showMaximized(); });
        b->raise();
        b->Navigate(address);
    });
}

} // namespace HtmlCommands
