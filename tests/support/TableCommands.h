#pragma once
#include "commands/MenuRows.h"
#include "commands/ToolbarTable.h"

#include <QStringList>

// Every menu item and toolbar button of the tables, by command id.
inline QStringList tableCommands()
{
    QStringList ids;
    for (const QList<MenuRow> *rows : {&MenuRows::documentRows(), &MenuRows::frameRows()}) {
        for (int i = 0; i < rows->size(); ++i) {
            const MenuRow &r = rows->at(i);
            const bool opensSubmenu = i + 1 < rows->size() && rows->at(i + 1).level > r.level;
            if (r.level == 0 || opensSubmenu || QLatin1String(r.caption) == QLatin1String("-"))
                continue;
            ids << QString::fromUtf8(r.name);
        }
    }
    for (const ToolButtonRow &r : ToolbarTable::rows())
        if (*r.command)
            ids << QString::fromUtf8(r.command);
    ids.removeDuplicates();
    return ids;
}
