#include "core/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace FileAccess {

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 HardLimit = 1024 * MiB;
// An open document takes many times its file's size (UTF-16 text, the document's blocks and
// layout, the history's snapshot): about 16 bytes per byte of plain text, measured at 20 and
// 100 MB. Allowing 24 leaves a third of the free memory for everything else.
constexpr qint64 MemoryPerFileByte = 24;

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString kindError(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return QStringLiteral("It is a pipe or socket, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a file.");
    if (S_ISLNK(mode))
        return QStringLiteral("It is a link to another file, not a file.");
    return QStringLiteral("It is not a regular file.");
}

QString tooLarge(qint64 size, qint64 limit)
{
    return QStringLiteral("It is too large to open (%1 MB; this computer can hold at most %2 MB).")
        .arg((size + MiB - 1) / MiB)
        .arg(limit / MiB);
}

qint64 availableMemory()
{
    // MemAvailable counts reclaimable caches, which free pages alone would not.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = meminfo.readAll().split('\n');
        for (const QByteArray &line : lines)
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ok)
                    return kb * 1024;
            }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? qint64(pages) * size : HardLimit * MemoryPerFileByte;
}

qint64 addressSpaceLimit()
{
    qint64 limit = std::numeric_limits<qint64>::max();
    for (int which : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit rl{};
        if (getrlimit(which, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
            limit = qMin(limit, qint64(rl.rlim_cur));
    }
    return limit;
}

} // namespace

qint64 readLimit()
{
    const qint64 memory = qMin(availableMemory(), addressSpaceLimit());
    return qBound(qint64(1 * MiB), memory / MemoryPerFileByte, HardLimit);
}

QString notRegular(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return kindError(st.st_mode);
}

namespace {

// Reads `path` up to `limit` bytes. Without `follow` a symbolic link is refused; with `head` a
// larger file is read only up to the limit instead of refused.
QString readFile(const QString &path, QByteArray *bytes, qint64 limit, bool follow, bool head)
{
    if (limit < 0)
        limit = readLimit();
    const QByteArray name = QFile::encodeName(path);
    // Look before opening: opening a device can have effects of its own.
    struct stat st {};
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return systemError(errno);
    if (!S_ISREG(st.st_mode))
        return kindError(st.st_mode);
    if (!head && st.st_size > limit)
        return tooLarge(st.st_size, limit);
    // Non-blocking, in case a pipe took the file's place since the look; a link that did is
    // not followed either.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return !follow && errno == ELOOP ? kindError(S_IFLNK) : systemError(errno);
    QString error;
    if (::fstat(fd, &st) != 0)
        error = systemError(errno);
    else if (!S_ISREG(st.st_mode))
        error = kindError(st.st_mode);
    else if (!head && st.st_size > limit)
        error = tooLarge(st.st_size, limit);
    QByteArray out;
    if (error.isEmpty()) {
        // The size is a hint only: the file may grow while it is read (or, like the files
        // of /proc, report no size at all), so reading goes on in steps up to the limit (one
        // byte past it shows a whole file too large).
        const qint64 cap = head ? limit : limit + 1;
        out = QByteArray(qMin(qMax<qint64>(st.st_size, 0) + 1, cap), Qt::Uninitialized);
        qint64 used = 0;
        for (;;) {
            if (used == out.size()) {
                if (used >= cap)
                    break;
                out.resize(qMin(cap, used + qMax<qint64>(used, 64 * 1024)));
            }
            const ssize_t n = ::read(fd, out.data() + used, size_t(out.size() - used));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = systemError(errno);
                break;
            }
            if (n == 0)
                break;
            used += n;
        }
        if (error.isEmpty() && used > limit)
            error = tooLarge(used, limit);
        out.truncate(used);
    }
    ::close(fd);
    if (!error.isEmpty())
        return error;
    *bytes = std::move(out);
    return {};
}

} // namespace

QString read(const QString &path, QByteArray *bytes, qint64 limit)
{
    return readFile(path, bytes, limit, true, false);
}

QString readNoFollow(const QString &path, QByteArray *bytes, qint64 limit, bool head)
{
    return readFile(path, bytes, limit, false, head);
}

bool folderWritable(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString roomFor(const QString &path, qint64 bytes)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
        return {};
    struct stat st {};
    const qint64 old = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_size) : 0;
    const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    return free + old >= bytes ? QString() : QStringLiteral("The disk is full.");
}

QString identity(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString writeError(QFileDevice::FileError error, const QString &detail)
{
    switch (error) {
    case QFileDevice::ResourceError:
        return QStringLiteral("The disk is full.");
    case QFileDevice::PermissionsError:
        return QStringLiteral("You are not allowed to write there.");
    default:
        break;
    }
    if (detail.isEmpty() || detail == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written completely.");
    return detail;
}

QString writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return writeError(file.error(), file.errorString());
        done += n;
    }
    if (!file.flush())
        return writeError(file.error(), file.errorString());
    return {};
}

} // namespace FileAccess
