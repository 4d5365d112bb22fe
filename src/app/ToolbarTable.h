#pragma once
#include <QList>

// The four toolbars of the frame, button by button.
struct ToolButtonRow {
    enum Style { Plain, Check, Group, Separator, Placeholder };
    int toolbar;          // 1 standard, 2 font, 3 tools, 4 others
    const char *key;      // dispatch key ("" for unnamed separators)
    const char *tooltip;
    const char *icon;     // name under :/icons/, "" for none
    Style style;
};

namespace ToolbarTable {
const QList<ToolButtonRow> &rows();
}
