#pragma once
#include <QDateTime>
#include <QString>

// What tells one state of a file on disk from another: whether it exists, its size and the
// time it was last written.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;

    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &other) const = default;
};

// What a window does about its file changing on disk.
namespace DiskChange {
enum class Reaction {
    None,          // as the window last read or wrote it, or the user has been told already
    OfferReload,   // the window has no changes of its own: it offers to read the file again
    WarnOverwrite, // the window has changes: saving would overwrite the other program's version
    TellDeleted,   // the file is gone
};
// `synced` is the file as last read or written, `told` as last reported to the user.
Reaction react(const FileStamp &synced, const FileStamp &told, const FileStamp &now, bool documentChanged);
} // namespace DiskChange
