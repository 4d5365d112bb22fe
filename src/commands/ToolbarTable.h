#pragma once
#include <QList>
#include <QString>

// The four toolbars of the frame, button by button.
struct ToolButtonRow {
    enum Style { Plain, Check, Group, Separator, Placeholder };
    int toolbar;          // 1 standard, 2 font, 3 tools, 4 others
    const char *key;      // the button's key ("" for unnamed separators)
    const char *tooltip;
    const char *icon;     // name under :/icons/, "" for none
    Style style;
    const char *command;  // command id: the menu item it shares, or "Toolbar<n>.<key>"
};

namespace ToolbarTable {
const QList<ToolButtonRow> &rows();
// The command of a button; empty for separators, placeholders and unknown keys.
QString commandOf(int toolbar, const QString &key);
}
