#include "core/FileRecord.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QDateTime fromStatx(const struct statx_timestamp &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

} // namespace

QDateTime FileRecord::zeroTime() { return QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC); }

FileRecord FileRecord::read(const QString &path)
{
    FileRecord r;
    r.created = r.modified = r.accessed = zeroTime();
    if (path.isEmpty())
        return r;
    const QByteArray native = QFile::encodeName(path);
    struct statx sx {};
    if (statx(AT_FDCWD, native.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return r;
    r.exists = true;
    r.size = sx.stx_size;
    r.modified = fromStatx(sx.stx_mtime);
    r.accessed = fromStatx(sx.stx_atime);
    r.created = fromStatx((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
    r.hidden = QFileInfo(path).fileName().startsWith('.');
    const mode_t mode = sx.stx_mode;
    mode_t writeBit = S_IWOTH;
    if (sx.stx_uid == geteuid())
        writeBit = S_IWUSR;
    else if (sx.stx_gid == getegid())
        writeBit = S_IWGRP;
    r.readOnly = !(mode & writeBit);
    return r;
}

QString FileRecord::dateText(const QDateTime &utc)
{
    const QDate d = utc.toUTC().date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString FileRecord::dateTimeText(const QDateTime &utc)
{
    const QTime t = utc.toUTC().time();
    return dateText(utc) + QStringLiteral(" %1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}
