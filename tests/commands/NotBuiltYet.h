#pragma once
#include <QStringList>

// Menu items and toolbar buttons whose commands are still to be written, with the work that
// brings each. A command that gets a handler must leave this list.
inline const QStringList &notBuiltYet()
{
    static const QStringList ids = {};
    return ids;
}
