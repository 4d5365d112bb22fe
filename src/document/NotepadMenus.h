#pragma once
#include "menus/MenuTable.h"

// The menu bar of every document window, and the frame's own menu.
namespace NotepadMenus {
const QList<MenuRow> &documentRows();
const QList<MenuRow> &frameRows();
}
