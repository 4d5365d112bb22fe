#include "commands/ToolbarTable.h"

namespace ToolbarTable {

const QList<ToolButtonRow> &rows()
{
    using R = ToolButtonRow;
    static const QList<ToolButtonRow> table = {
        {1, "New", "New", "new", R::Plain, "mnunew"},
        {1, "Open", "Open", "open", R::Plain, "mnuopen"},
        {1, "Save", "Save", "save", R::Plain, "mnusave"},
        {1, "Separator", "", "", R::Separator, ""},
        {1, "Undo", "Undo", "undo", R::Plain, "mnuundo"},
        {1, "Redo", "Redo", "redo", R::Plain, "mnuredo"},
        {1, "Separator", "", "", R::Separator, ""},
        {1, "Print", "Print ...", "print", R::Plain, "Toolbar1.Print"},
        {1, "PrintPreview", "Print Preview", "printpreview", R::Plain, "Toolbar1.PrintPreview"},
        {1, "PageSetup", "Page Setup", "pagesetup", R::Plain, "Toolbar1.PageSetup"},
        {1, "", "", "", R::Separator, ""},
        {1, "Find", "Find", "find", R::Plain, "Toolbar1.Find"},
        {1, "", "", "", R::Separator, ""},
        {1, "Cut", "Cut", "cut", R::Plain, "mnucut"},
        {1, "Copy", "Copy", "copy", R::Plain, "mnucopy"},
        {1, "Paste", "Paste", "paste", R::Plain, "mnupaste"},

        {2, "FontStuff", "Font", "", R::Placeholder, ""},
        {2, "", "", "", R::Separator, ""},
        {2, "Bold", "Bold", "bold", R::Check, "mnubold"},
        {2, "Italic", "Italic", "italic", R::Check, "mnuitalic"},
        {2, "Underline", "Underline", "underline", R::Check, "mnuunderline"},
        {2, "", "", "", R::Separator, ""},
        {2, "Left", "Left", "left", R::Group, "Toolbar2.Left"},
        {2, "Center", "Center", "center", R::Group, "Toolbar2.Center"},
        {2, "Right", "Right", "right", R::Group, "Toolbar2.Right"},
        {2, "", "", "", R::Separator, ""},
        {2, "Bullet", "Bullet", "bullet", R::Plain, "Toolbar2.Bullet"},
        {2, "", "", "", R::Separator, ""},
        {2, "FontColor", "FontColor", "fontcolor", R::Plain, "Toolbar2.FontColor"},

        {3, "Calculator", "Calculator", "calculator", R::Plain, "mnucalculator"},
        {3, "", "", "", R::Separator, ""},
        {3, "HTMLEditor", "HTML Editor", "htmleditor", R::Plain, "mnuhtmleditor"},
        {3, "", "", "", R::Separator, ""},
        {3, "TimeDate", "Time & Date", "timedate", R::Plain, "Toolbar3.TimeDate"},
        {3, "", "", "", R::Separator, ""},
        {3, "Picture", "Insert Picture", "picture", R::Plain, "mnupicture"},
        {3, "", "", "", R::Separator, ""},
        {3, "Spell", "Check Spell", "spell", R::Plain, "Toolbar3.Spell"},

        {4, "Horizontal", "Tile Horizontally", "horizontal", R::Plain, "mnutilehorizontal"},
        {4, "Vertical", "Tile Vertically", "vertical", R::Plain, "mnutilevertical"},
        {4, "Cascade", "Cascade", "cascade", R::Plain, "mnucascade"},
        {4, "Arrange", "Arrange Icons", "arrange", R::Plain, "mnuarrangeicons"},
        {4, "", "", "", R::Separator, ""},
        {4, "Minimize", "Minimize All", "minimize", R::Plain, "mnuminimizeall"},
        {4, "Maximize", "Maximize all", "maximize", R::Plain, "mnumaximizeall"},
        {4, "", "", "", R::Separator, ""},
        {4, "Tip", "Tip of the Day", "tip", R::Plain, "mnutipoftheday"},
    };
    return table;
}

QString commandOf(int toolbar, const QString &key)
{
    for (const ToolButtonRow &r : rows())
        if (r.toolbar == toolbar && *r.command && key == QLatin1String(r.key))
            return QString::fromUtf8(r.command);
    return {};
}

} // namespace ToolbarTable
