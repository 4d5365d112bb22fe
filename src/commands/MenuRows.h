#pragma once
#include "commands/MenuTable.h"

// The menu bar of every document window, and the frame's own menu.
namespace MenuRows {
const QList<MenuRow> &documentRows();
const QList<MenuRow> &frameRows();
}
