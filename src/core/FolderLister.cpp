#include "core/FolderLister.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

enum class Want { Folders, Files };

bool isFolder(DIR *dir, const dirent *e)
{
    if (e->d_type == DT_DIR)
        return true;
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(dirfd(dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool dotOrDotDot(const char *n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

// Calls `take` for each entry wanted; stops when it returns false. errno of a failure, or 0.
template <typename Take> int scan(const QString &folder, Want want, Take take)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = opendir(path.constData());
    if (!dir)
        return errno ? errno : EIO;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *e = readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        if (dotOrDotDot(e->d_name))
            continue;
        const bool folderEntry = isFolder(dir, e);
        if (want == Want::Folders && (!folderEntry || e->d_name[0] == '.'))
            continue;
        if (want == Want::Files && folderEntry)
            continue;
        if (!take(e->d_name))
            break;
    }
    closedir(dir);
    return error;
}

void sortNames(QStringList &names)
{
    // Case-blind first, then exact; the folded keys are made once, not in every comparison.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString &n : names)
        keyed.emplace_back(n.toCaseFolded(), std::move(n));
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].second);
}

FolderLister::Listing list(const QString &folder, Want want)
{
    FolderLister::Listing out;
    out.error = scan(folder, want, [&out](const char *name) {
        out.names << QFile::decodeName(name);
        return true;
    });
    sortNames(out.names);
    return out;
}

} // namespace

FolderLister::Listing FolderLister::subfolders(const QString &folder) { return list(folder, Want::Folders); }

FolderLister::Listing FolderLister::files(const QString &folder) { return list(folder, Want::Files); }

bool FolderLister::hasSubfolders(const QString &folder)
{
    bool found = false;
    scan(folder, Want::Folders, [&found](const char *) {
        found = true;
        return false;
    });
    return found;
}

bool FolderLister::isDeviceGone(int error)
{
    return error == ENOENT || error == ENOMEDIUM || error == ENODEV || error == ENXIO || error == EIO;
}

QString FolderLister::join(const QString &folder, const QString &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}
