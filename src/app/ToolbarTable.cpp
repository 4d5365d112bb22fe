#include "app/ToolbarTable.h"

namespace ToolbarTable {

const QList<ToolButtonRow> &rows()
{
    using R = ToolButtonRow;
    static const QList<ToolButtonRow> table = {
        {1, "New", "New", "new", R::Plain},
        {1, "Open", "Open", "open", R::Plain},
        {1, "Save", "Save", "save", R::Plain},
        {1, "Separator", "", "", R::Separator},
        {1, "Undo", "Undo", "undo", R::Plain},
        {1, "Redo", "Redo", "redo", R::Plain},
        {1, "Separator", "", "", R::Separator},
        {1, "Print", "Print ...", "print", R::Plain},
        {1, "PrintPreview", "Print Preview", "printpreview", R::Plain},
        {1, "PageSetup", "Page Setup", "pagesetup", R::Plain},
        {1, "", "", "", R::Separator},
        {1, "Find", "Find", "find", R::Plain},
        {1, "", "", "", R::Separator},
        {1, "Cut", "Cut", "cut", R::Plain},
        {1, "Copy", "Copy", "copy", R::Plain},
        {1, "Paste", "Paste", "paste", R::Plain},

        {2, "FontStuff", "Font", "", R::Placeholder},
        {2, "", "", "", R::Separator},
        {2, "Bold", "Bold", "bold", R::Check},
        {2, "Italic", "Italic", "italic", R::Check},
        {2, "Underline", "Underline", "underline", R::Check},
        {2, "", "", "", R::Separator},
        {2, "Left", "Left", "left", R::Group},
        {2, "Center", "Center", "center", R::Group},
        {2, "Right", "Right", "right", R::Group},
        {2, "", "", "", R::Separator},
        {2, "Bullet", "Bullet", "bullet", R::Plain},
        {2, "", "", "", R::Separator},
        {2, "FontColor", "FontColor", "fontcolor", R::Plain},

        {3, "Calculator", "Calculator", "calculator", R::Plain},
        {3, "", "", "", R::Separator},
        {3, "HTMLEditor", "HTML Editor", "htmleditor", R::Plain},
        {3, "", "", "", R::Separator},
        {3, "TimeDate", "Time & Date", "timedate", R::Plain},
        {3, "", "", "", R::Separator},
        {3, "Picture", "Insert Picture", "picture", R::Plain},
        {3, "", "", "", R::Separator},
        {3, "Spell", "Check Spell", "spell", R::Plain},

        {4, "Horizontal", "Tile Horizontally", "horizontal", R::Plain},
        {4, "Vertical", "Tile Vertically", "vertical", R::Plain},
        {4, "Cascade", "Cascade", "cascade", R::Plain},
        {4, "Arrange", "Arrange Icons", "arrange", R::Plain},
        {4, "", "", "", R::Separator},
        {4, "Minimize", "Minimize All", "minimize", R::Plain},
        {4, "Maximize", "Maximize all", "maximize", R::Plain},
        {4, "", "", "", R::Separator},
        {4, "Tip", "Tip of the Day", "tip", R::Plain},
    };
    return table;
}

} // namespace ToolbarTable
