#include "core/LocalFileName.h"

#include "core/FileAccess.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace LocalFileName {

QByteArray absolute(const QByteArray &folder, const QByteArray &path)
{
    const QByteArray whole = path.startsWith('/') ? path : folder + '/' + path;
    QList<QByteArray> parts;
    for (const QByteArray &part : whole.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

QByteArray workingFolder()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE || buffer.size() > (1 << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.constData());
}

QString decode(const QByteArray &name, bool *exact)
{
    const QString text = QFile::decodeName(name);
    if (exact)
        *exact = QFile::encodeName(text) == name;
    return text;
}

QString read(const QByteArray &name, QByteArray *bytes)
{
    if (name.contains('\0'))
        return QStringLiteral("The name holds a NUL byte.");
    // A descriptor that only names the file (no pipe is waited on, no device opened); the
    // reader then opens what it names through /proc and refuses all but a regular file.
    const int fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const QString error = FileAccess::read(QStringLiteral("/proc/self/fd/%1").arg(fd), bytes);
    ::close(fd);
    return error;
}

} // namespace LocalFileName
