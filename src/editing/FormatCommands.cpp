#include "editing/FormatCommands.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QAction>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace FormatCommands {

namespace {

// No page is wider than 22 inches.
constexpr double MaxIndentPoints = 22 * 72;

void fontDialog(const CommandContext &c)
{
    CommonDialog &cm = c.workspace.commonDialog();
    cm.Flags = 259;
    cm.ShowFont();
    // Whatever closed the dialog, its kept values are applied, each on its own; together they
    // are one change, which one Undo takes back.
    RichTextBox *t = c.doc->Text1;
    QTextCursor oneChange(t->document());
    oneChange.beginEditBlock();
    if (!cm.FontName.isEmpty())
        t->setSelFontName(cm.FontName);
    if (cm.FontSize > 0)
        t->setSelFontSize(cm.FontSize);
    t->setSelBold(cm.FontBold);
    t->setSelItalic(cm.FontItalic);
    t->setSelStrikeThru(cm.FontStrikethru);
    t->setSelUnderline(cm.FontUnderline);
    t->setSelColor(cm.Color);
    oneChange.endEditBlock();
}

// Applies a format toggle's new state and shows it in the window's menu at once; the frame
// sets its toolbar buttons from the selection.
template <typename Apply> void toggled(const CommandContext &c, const char *item, bool on, Apply apply)
{
    apply(on);
    if (QAction *a = c.doc->action(item))
        a->setChecked(on);
}

void toggleBullet(RichTextBox *t)
{
    if (!t->SelBullet().value_or(false)) {
        t->setSelBullet(true);
    } else {
        // Both steps are one change, which one Undo takes back.
        QTextCursor oneChange(t->document());
        oneChange.beginEditBlock();
        t->setSelBullet(false);
        t->setSelHangingIndent(false);
        oneChange.endEditBlock();
    }
}

} // namespace

void changeCase(RichTextBox &text1, bool upper)
{
    QTextCursor caret = text1.textCursor();
    if (!caret.hasSelection())
        return;
    // Rewritten run by run, each with its own format: text put in through SelText would all
    // take the format at the selection's start.
    struct Run {
        int from, to;
        QTextCharFormat format;
    };
    QTextDocument *doc = text1.document();
    const int start = caret.selectionStart(), end = caret.selectionEnd();
    QList<Run> runs;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = qMax(start, f.position()), to = qMin(end, f.position() + f.length());
            if (from < to)
                runs.append({from, to, f.charFormat()});
        }
    // From the end backwards, so a run that changes length ("ß" to "SS") moves nothing still
    // to be done; one edit block is one change and one history entry.
    QTextCursor w(doc);
    int growth = 0;
    w.beginEditBlock();
    for (auto r = runs.crbegin(); r != runs.crend(); ++r) {
        w.setPosition(r->from);
        w.setPosition(r->to, QTextCursor::KeepAnchor);
        const QString was = w.selectedText();
        const QString now = upper ? was.toUpper() : was.toLower();
        if (now == was)
            continue;
        w.insertText(now, r->format);
        growth += int(now.size() - was.size());
    }
    w.endEditBlock();
    // The caret ends after the converted text, where SelText would leave it.
    caret.setPosition(end + growth);
    text1.setTextCursor(caret);
}

void changeIndent(RichTextBox &text1, bool increase)
{
    const QString prompt = increase ? "Points to add to indent" : "Points to reduce to indent";
    const QString title = increase ? "Increase Indent" : "Reduce Indent";
    const auto answer = Services::prompts().input(prompt, title, QString());
    if (!answer || answer->trimmed().isEmpty())
        return;
    // The user's own number format first, then the plain one.
    bool ok = false;
    double n = QLocale().toDouble(answer->trimmed(), &ok);
    if (!ok)
        n = answer->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return;
    // Paragraphs of different indents have no one value to add to.
    const auto current = text1.SelIndent();
    if (!current)
        return;
    const double result = increase ? *current + n : *current - n;
    // A larger indent is refused; below 0 the control keeps the text at the margin.
    if (result > MaxIndentPoints)
        return;
    text1.setSelIndent(result);
}

void registerCommands(CommandRegistry &r)
{
    using T = CommandTarget;
    using C = const CommandContext &;
    r.add("mnufont", T::Window, fontDialog);
    // Menu item, key and toolbar button all toggle what the selection is, not their own mark:
    // bold text loses bold, anything else (plain or mixed) becomes bold.
    r.add("mnubold", T::Window, [](C c) {
        RichTextBox *t = c.doc->Text1;
        toggled(c, "mnubold", !t->SelBold().value_or(false), [t](bool on) { t->setSelBold(on); });
    });
    r.add("mnuitalic", T::Window, [](C c) {
        RichTextBox *t = c.doc->Text1;
        toggled(c, "mnuitalic", !t->SelItalic().value_or(false), [t](bool on) { t->setSelItalic(on); });
    });
    r.add("mnuunderline", T::Window, [](C c) {
        RichTextBox *t = c.doc->Text1;
        toggled(c, "mnuunderline", !t->SelUnderline().value_or(false), [t](bool on) { t->setSelUnderline(on); });
    });
    r.add("mnulowercase", T::Window, [](C c) { changeCase(*c.doc->Text1, false); });
    r.add("mnuupercase", T::Window, [](C c) { changeCase(*c.doc->Text1, true); });
    r.add("mnunoscripting", T::Window, [](C c) { c.doc->Text1->setSelCharOffset(0); });
    r.add("mnusuperscript", T::Window, [](C c) { c.doc->Text1->setSelCharOffset(55); });
    r.add("mnusubscript", T::Window, [](C c) { c.doc->Text1->setSelCharOffset(-55); });
    r.add("mnuincreaseindent", T::Window, [](C c) { changeIndent(*c.doc->Text1, true); });
    r.add("mnureduceindent", T::Window, [](C c) { changeIndent(*c.doc->Text1, false); });

    r.add("Toolbar2.Left", T::ActiveDocument, [](C c) { c.doc->Text1->setSelAlignment(RichTextBox::AlignLeft); });
    r.add("Toolbar2.Center", T::ActiveDocument,
          [](C c) { c.doc->Text1->setSelAlignment(RichTextBox::AlignCenter); });
    r.add("Toolbar2.Right", T::ActiveDocument,
          [](C c) { c.doc->Text1->setSelAlignment(RichTextBox::AlignRight); });
    r.add("Toolbar2.Bullet", T::ActiveDocument, [](C c) { toggleBullet(c.doc->Text1); });
}

} // namespace FormatCommands
