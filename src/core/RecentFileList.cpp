#include "core/RecentFileList.h"

namespace RecentFileList {

QStringList withFile(QStringList list, const QString &path)
{
    if (path.isEmpty())
        return list;
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > Max)
        list.removeLast();
    return list;
}

QStringList withoutFile(QStringList list, const QString &path)
{
    list.removeAll(path);
    return list;
}

} // namespace RecentFileList
