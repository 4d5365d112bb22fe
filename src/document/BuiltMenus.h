#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;

// A window's menus as built from a menu table, reachable by control name.
struct BuiltMenus {
    QList<QMenu *> topLevel;
    QHash<QString, QAction *> actions;  // by control name, top-level menus included
    QHash<QString, QMenu *> menus;      // menus and submenus by control name
};
