#include "core/PreviewFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace PreviewFolder {

namespace {

std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

bool hooked = false;

void removeAtEnd()
{
    // Qt forgets its post routines once it has run them.
    hooked = false;
    remove();
}

// The runtime folder only when it is this user's own and closed to everyone else.
QString base()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && ::stat(QFile::encodeName(runtime).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
        return runtime;
    return QDir::tempPath();
}

} // namespace

QString path(QString *error)
{
    auto &dir = folder();
    if (dir && QFileInfo(dir->path()).isDir())
        return dir->path();
    // A unique name made by mkdtemp, 0700 from the start: no other user can have made it first.
    dir = std::make_unique<QTemporaryDir>(base() + QStringLiteral("/corvina-preview-XXXXXX"));
    if (!dir->isValid()) {
        if (error)
            *error = dir->errorString();
        dir.reset();
        return {};
    }
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!hooked && QCoreApplication::instance()) {
        qAddPostRoutine(removeAtEnd);
        hooked = true;
    }
    return dir->path();
}

void remove() { folder().reset(); }

} // namespace PreviewFolder
