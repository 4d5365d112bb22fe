#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The one way documents, inserted text files and the file tree read files, and the messages
// for what goes wrong writing them. Only regular files are read: a folder, pipe or device is
// refused before it is opened (a pipe would wait for a writer forever, /dev/zero never ends),
// and a file larger than the program can hold is refused instead of exhausting memory.
namespace FileAccess {

// Reads the whole file into `bytes`. Returns empty on success, else why it failed, for the user.
// `limit` caps the size; -1 takes readLimit().
QString read(const QString &path, QByteArray *bytes, qint64 limit = -1);
// As read(), for the program's own files: a symbolic link is refused rather than followed, and
// with `head` a file larger than `limit` gives its first `limit` bytes instead of being refused.
QString readNoFollow(const QString &path, QByteArray *bytes, qint64 limit, bool head = false);
// The largest file read: what the free memory (and any address-space limit) can hold as an
// open document, at most 1 GiB, at least 1 MiB.
qint64 readLimit();
// Why `path` cannot be read or written as a document: empty when it is a regular file or
// does not exist.
QString notRegular(const QString &path);
// Empty when `bytes` more bytes fit on the disk holding `path`'s folder (replacing `path`);
// "The disk is full." otherwise. Unknown free space counts as enough.
QString roomFor(const QString &path, qint64 bytes);
// True when new files can be made in the folder of `path`.
bool folderWritable(const QString &path);
// A name that is equal for two paths of the same file: the canonical path of an existing
// file, otherwise the absolute, cleaned path.
QString identity(const QString &path);
// A clear text for a failed write.
QString writeError(QFileDevice::FileError error, const QString &detail);
// Writes all of `bytes` to the open `file` and flushes it. A short write is no error to the
// device, so writing goes on until one fails, which says why (a full disk). Empty on success,
// else why it failed, for the user.
QString writeAll(QFileDevice &file, const QByteArray &bytes);

} // namespace FileAccess
