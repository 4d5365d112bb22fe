#pragma once
#include <QStringList>

class Notepad;

// The Recent Files list as kept in the settings store ("Recent Files", "File1" to "File10").
namespace RecentFiles {

QStringList list();
// A file was opened or saved: it goes first.
void add(const QString &path);
void remove(const QString &path);
// Shows the list in the window's "Recent &Files" submenu: one item per file, the submenu
// disabled while the list is empty.
void showIn(Notepad &doc);

} // namespace RecentFiles
