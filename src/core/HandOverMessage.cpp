#include "core/HandOverMessage.h"

#include "core/LocalFileName.h"

#include <QtEndian>

namespace {

void putNumber(QByteArray &out, quint32 n)
{
    char b[4];
    qToBigEndian(n, b);
    out.append(b, 4);
}

quint32 number(const char *at) { return qFromBigEndian<quint32>(at); }

bool usableName(const QByteArray &name)
{
    return !name.isEmpty() && name.size() <= HandOverMessage::MaxNameBytes && name.startsWith('/') && !name.contains('\0');
}

} // namespace

QByteArray HandOverMessage::encode(const QByteArray &workingFolder, const QList<QByteArray> &paths, int *taken)
{
    *taken = 0;
    if (!usableName(workingFolder))
        return {};
    QByteArray body;
    putNumber(body, 0);
    putNumber(body, quint32(workingFolder.size()));
    body += workingFolder;
    for (const QByteArray &path : paths) {
        const QByteArray absolute = LocalFileName::absolute(workingFolder, path);
        if (*taken == MaxPaths || !usableName(absolute)
            || HeaderBytes + body.size() + 4 + absolute.size() > MaxBytes)
            break;
        putNumber(body, quint32(absolute.size()));
        body += absolute;
        ++*taken;
    }
    if (*taken == 0 && !paths.isEmpty())
        return {};
    qToBigEndian(quint32(*taken), body.data());
    QByteArray out = Magic;
    putNumber(out, Version);
    putNumber(out, quint32(body.size()));
    return out + body;
}

qint64 HandOverMessage::wanted() const
{
    return m_state == State::Incomplete ? m_total - m_bytes.size() : 0;
}

HandOverMessage::State HandOverMessage::refuse(const QString &why)
{
    m_state = State::Refused;
    m_problem = why;
    m_bytes = QByteArray();
    m_paths.clear();
    m_folder.clear();
    return m_state;
}

HandOverMessage::State HandOverMessage::add(const QByteArray &bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    if (bytes.size() > wanted())
        return refuse(QStringLiteral("More bytes than the message holds."));
    m_bytes += bytes;
    // Junk is refused as soon as its first bytes show it.
    const qint64 magic = qMin<qint64>(m_bytes.size(), Magic.size());
    if (m_bytes.left(magic) != Magic.left(magic))
        return refuse(QStringLiteral("Not a request of this program."));
    if (m_total == HeaderBytes && m_bytes.size() == HeaderBytes) {
        if (number(m_bytes.constData() + 8) != Version)
            return refuse(QStringLiteral("Request version %1 is not known.").arg(number(m_bytes.constData() + 8)));
        const quint32 body = number(m_bytes.constData() + 12);
        // The count, and a working folder of at least "/".
        if (body < 9)
            return refuse(QStringLiteral("The request is cut short."));
        if (body > MaxBytes - HeaderBytes)
            return refuse(QStringLiteral("A request of %1 bytes is larger than %2.").arg(body).arg(MaxBytes));
        m_total = HeaderBytes + body;
    }
    if (m_total > HeaderBytes && m_bytes.size() == m_total)
        return parseBody();
    return m_state;
}

HandOverMessage::State HandOverMessage::parseBody()
{
    const char *at = m_bytes.constData() + HeaderBytes;
    const char *end = m_bytes.constData() + m_bytes.size();
    const auto field = [&](QByteArray *out) {
        if (end - at < 4)
            return false;
        const quint32 length = number(at);
        at += 4;
        if (length > quint32(end - at))
            return false;
        *out = QByteArray(at, length);
        at += length;
        return usableName(*out);
    };
    if (end - at < 4)
        return refuse(QStringLiteral("The request is cut short."));
    const quint32 count = number(at);
    at += 4;
    if (count > quint32(MaxPaths))
        return refuse(QStringLiteral("A request of %1 files is more than %2.").arg(count).arg(MaxPaths));
    QByteArray folder;
    if (!field(&folder))
        return refuse(QStringLiteral("The request's working folder is not an absolute name."));
    QList<QByteArray> paths;
    paths.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray path;
        if (!field(&path))
            return refuse(QStringLiteral("File %1 of the request is not an absolute name.").arg(i + 1));
        paths.append(path);
    }
    if (at != end)
        return refuse(QStringLiteral("The request has bytes after its last file."));
    m_folder = folder;
    m_paths = paths;
    m_bytes = QByteArray();
    m_state = State::Complete;
    return m_state;
}
