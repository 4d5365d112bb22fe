#pragma once
#include "core/HtmlFragment.h"

#include <QList>
#include <QString>

// The HTML editor's menu bar, one row per item, nesting by level (0 = top-level menu). A row
// with a fragment inserts it; the others are submenus, separators ("-") or editor commands.
// A caption starting with "#" is a check item (the "#" is not shown).
struct HtmlMenuRow {
    int level;
    QString name;
    QString caption;
    QString shortcut;
    HtmlFragment fragment;
};

// A formatting button of the editor's toolbar.
struct HtmlToolbarRow {
    QString key;
    QString tooltip;
    HtmlFragment fragment;
};

struct HtmlColour {
    QString caption;
    QString code;   // upper-case hexadecimal
};

namespace HtmlMenuRows {
const QList<HtmlMenuRow> &rows();
const QList<HtmlToolbarRow> &toolbarFragments();
// The row of a control name, or nullptr.
const HtmlMenuRow *find(const QString &name);
// The sixteen colours of the text colour menu, in menu order.
const QList<HtmlColour> &textColours();
}
