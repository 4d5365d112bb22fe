#pragma once
#include "document/BuiltMenus.h"

class QWidget;

// Menus are built from tables: one row per item, nesting by level. A caption starting with
// "#" is a check item (the "#" is not shown); "-" is a separator.
struct MenuRow {
    int level;             // 0 = top-level menu, 1 = item, 2 = item of a submenu
    const char *name;      // control name, e.g. "mnusave"
    const char *caption;
    const char *shortcut;  // QKeySequence text, or "" for none
    unsigned flags;
};

namespace MenuFlags {
constexpr unsigned Disabled = 1;
constexpr unsigned Checked = 2;
constexpr unsigned Hidden = 4;
// A check item whose caption has no "#".
constexpr unsigned Checkable = 16;
}

namespace MenuTable {
// Builds the menus of `rows`; menus are parented to `owner` and live as long as it.
BuiltMenus build(const QList<MenuRow> &rows, QWidget *owner);
// The caption as shown: without the leading "#".
QString shownCaption(const char *caption);
}
