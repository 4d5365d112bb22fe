#include "editing/FindCommands.h"

#include "commands/CommandRegistry.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "editing/FindDialog.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

namespace FindCommands {

// Kept on the frame, so each frame has its own and it goes with it.
class SearchKeeper : public QObject {
public:
    using QObject::QObject;
    LastSearch search;
    QPointer<FindDialog> dialog;
};

static SearchKeeper &keeper(Workspace &workspace)
{
    QWidget *frame = workspace.frameWidget();
    auto *k = frame->findChild<SearchKeeper *>("FindSearchKeeper", Qt::FindDirectChildrenOnly);
    if (!k) {
        k = new SearchKeeper(frame);
        k->setObjectName("FindSearchKeeper");
    }
    return *k;
}

LastSearch &lastSearch(Workspace &workspace) { return keeper(workspace).search; }

bool findNext(Workspace &workspace, Notepad *doc, const LastSearch &search)
{
    if (!doc || search.text.isEmpty())
        return false;
    RichTextBox *t = doc->Text1;
    const int selStart = t->SelStart();
    const TextSearch::Hit hit = TextSearch::findWrapping(
        [&](int from) { return t->Find(search.text, from, -1, search.options); }, selStart,
        selStart + t->SelLength(), TextPositions::externalLength(t->document()), search.options);
    if (hit.position < 0) {
        workspace.setMessage(QString());
        Services::prompts().message("Cannot find \"" + search.text + "\".", Workspace::AppTitle,
                                    PromptService::Buttons::Ok, PromptService::Icon::Information);
        return false;
    }
    workspace.setMessage(!hit.wrapped           ? QString()
                         : search.options.up ? "Reached the start of the document, continued from the end."
                                             : "Reached the end of the document, continued from the start.");
    return true;
}

bool replace(Workspace &workspace, Notepad *doc, const LastSearch &search)
{
    if (!doc || search.text.isEmpty())
        return false;
    RichTextBox *t = doc->Text1;
    const QString selected = t->SelText();
    if (selected.size() == search.text.size() && TextSearch::matchesAt(selected, 0, search.text, search.options)) {
        // The whole-word test needs the neighbours, which the selection alone does not show.
        const int start = t->SelStart();
        const bool whole = !search.options.wholeWord
                           || t->Find(search.text, start, start + int(selected.size()), search.options) == start;
        if (whole) {
            t->setSelStart(start);
            t->setSelLength(int(selected.size()));
            t->setSelText(search.replacement);
        }
    }
    return findNext(workspace, doc, search);
}

int replaceAll(Workspace &workspace, Notepad *doc, const LastSearch &search)
{
    if (!doc || search.text.isEmpty())
        return 0;
    const int n = doc->Text1->ReplaceAll(search.text, search.replacement, search.options);
    workspace.setMessage(n == 1 ? QString("1 occurrence replaced.") : QString("%1 occurrences replaced.").arg(n));
    return n;
}

void showDialog(Workspace &workspace, bool replaceMode)
{
    SearchKeeper &k = keeper(workspace);
    if (k.dialog) {
        k.dialog->setReplaceMode(replaceMode);
        k.dialog->show();
        k.dialog->raise();
        k.dialog->activateWindow();
        return;
    }
    k.dialog = new FindDialog(workspace, replaceMode, workspace.frameWidget());
    Services::prompts().show(k.dialog);
}

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnufind", T::Window, [](C c) { showDialog(c.workspace, false); });
    r.add("Toolbar1.Find", T::ActiveDocument, [](C c) { showDialog(c.workspace, false); });
    r.add("mnureplace", T::Window, [](C c) { showDialog(c.workspace, true); });
    r.add("mnufindnext", T::Window, [](C c) {
        const LastSearch &s = lastSearch(c.workspace);
        if (s.text.isEmpty())
            showDialog(c.workspace, false);
        else
            findNext(c.workspace, c.doc, s);
    });
}

} // namespace FindCommands
