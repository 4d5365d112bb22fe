#include "commands/MenuTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace MenuTable {

QString shownCaption(const char *caption)
{
    QString c = QString::fromUtf8(caption);
    if (c.startsWith('#'))
        c.remove(0, 1);
    return c;
}

BuiltMenus build(const QList<MenuRow> &rows, QWidget *owner)
{
    BuiltMenus out;
    QList<QMenu *> stack;  // stack[level] = the menu that takes rows of level + 1
    for (int i = 0; i < rows.size(); ++i) {
        const MenuRow &r = rows[i];
        const QString caption = QString::fromUtf8(r.caption);
        const bool opensSubmenu = i + 1 < rows.size() && rows[i + 1].level > r.level;
        stack.resize(r.level);
        QMenu *parent = r.level > 0 ? stack.value(r.level - 1) : nullptr;
        QAction *action = nullptr;
        if (opensSubmenu || r.level == 0) {
            QMenu *m = new QMenu(shownCaption(r.caption), owner);
            m->setObjectName(QString::fromUtf8(r.name));
            if (parent)
                parent->addMenu(m);
            else
                out.topLevel.append(m);
            out.menus.insert(QString::fromUtf8(r.name), m);
            action = m->menuAction();
            stack.append(m);
        } else if (caption == "-") {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(shownCaption(r.caption));
            if (caption.startsWith('#') || (r.flags & MenuFlags::Checkable)) {
                action->setCheckable(true);
                action->setChecked(r.flags & MenuFlags::Checked);
            }
            if (*r.shortcut) {
                action->setShortcut(QKeySequence(QString::fromUtf8(r.shortcut)));
                action->setShortcutContext(Qt::WindowShortcut);
                // Desktops that hide shortcuts in pop-up menus would hide them wherever a menu
                // does not open from the menu bar: the right button's menu, the bar's overflow.
                action->setShortcutVisibleInContextMenu(true);
            }
        }
        action->setObjectName(QString::fromUtf8(r.name));
        action->setEnabled(!(r.flags & MenuFlags::Disabled));
        action->setVisible(!(r.flags & MenuFlags::Hidden));
        if (*r.name)
            out.actions.insert(QString::fromUtf8(r.name), action);
    }
    return out;
}

} // namespace MenuTable
