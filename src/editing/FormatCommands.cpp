#include "editing/FormatCommands.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QLocale>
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
    // Whatever closed the dialog, its kept values are applied, each on its own.
    RichTextBox *t = c.doc->Text1;
    if (!cm.FontName.isEmpty())
        t->setSelFontName(cm.FontName);
    if (cm.FontSize > 0)
        t->setSelFontSize(cm.FontSize);
    t->setSelBold(cm.FontBold);
    t->setSelItalic(cm.FontItalic);
    t->setSelStrikeThru(cm.FontStrikethru);
    t->setSelUnderline(cm.FontUnderline);
    t->setSelColor(cm.Color);
}

void toggleBullet(RichTextBox *t)
{
    if (!t->SelBullet().value_or(false)) {
        t->setSelBullet(true);
    } else {
        t->setSelBullet(false);
        t->setSelHangingIndent(false);
    }
}

} // namespace

void changeCase(RichTextBox &text1, bool upper)
{
    const QString sel = text1.SelText();
    if (sel.isEmpty())
        return;
    text1.setSelText(upper ? sel.toUpper() : sel.toLower());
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
    // The check mark (menu item or toolbar button) is the command's own state after the click.
    r.add("mnubold", T::Window, [](C c) { c.doc->Text1->setSelBold(c.checked); });
    r.add("mnuitalic", T::Window, [](C c) { c.doc->Text1->setSelItalic(c.checked); });
    r.add("mnuunderline", T::Window, [](C c) { c.doc->Text1->setSelUnderline(c.checked); });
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
