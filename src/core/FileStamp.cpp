#include "core/FileStamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    FileStamp s;
    const QFileInfo info(path);
    s.exists = info.exists();
    if (s.exists) {
        s.size = info.size();
        s.modified = info.lastModified();
    }
    return s;
}

namespace DiskChange {

Reaction react(const FileStamp &synced, const FileStamp &told, const FileStamp &now, bool documentChanged)
{
    if (now == synced || now == told)
        return Reaction::None;
    if (!now.exists)
        return Reaction::TellDeleted;
    return documentChanged ? Reaction::WarnOverwrite : Reaction::OfferReload;
}

} // namespace DiskChange
