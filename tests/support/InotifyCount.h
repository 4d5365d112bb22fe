#pragma once
#include <QDir>
#include <QFile>

#include <unistd.h>

// How many inotify instances this process holds: its descriptors that link to the anonymous
// inotify inode. Each one counts against the user's limit (128 by default) for every program.
inline int inotifyInstances()
{
    int count = 0;
    const QStringList fds = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : fds) {
        char target[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, int(n)) == "anon_inode:inotify")
            ++count;
    }
    return count;
}
