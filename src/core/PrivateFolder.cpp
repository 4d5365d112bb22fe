#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace PrivateFolder {

QString problem(const struct stat &st, uid_t uid)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("It is a symbolic link.");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("It is not a folder.");
    if (st.st_uid != uid)
        return QStringLiteral("It belongs to user %1.").arg(st.st_uid);
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("Other users may use it (mode %1).").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

static QString checked(const QByteArray &native)
{
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return problem(st, ::getuid());
}

QString make(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Made 0700 from the start; one that was there already is judged as it stands.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    return checked(native);
}

QString runtime(QString *why)
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && checked(QFile::encodeName(xdg)).isEmpty())
        return QDir::cleanPath(xdg);
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("corvina-%1").arg(::getuid()));
    const QString problem = make(own);
    if (problem.isEmpty())
        return own;
    if (why)
        *why = own + QStringLiteral(": ") + problem;
    return {};
}

} // namespace PrivateFolder
