#pragma once
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Folders only their user may enter, for what other local users must not see or replace (the
// single-instance socket). Checked with lstat: a link is refused rather than followed.
namespace PrivateFolder {

// Why a folder of status `st` is not private to `uid`: empty when it is a folder (not a link)
// owned by `uid` that no one else may read, write or enter.
QString problem(const struct stat &st, uid_t uid);
// `path` as a private folder of this user: made 0700 when missing. Empty when it may be used,
// else why not.
QString make(const QString &path);
// The user's private runtime folder: $XDG_RUNTIME_DIR when it is private, otherwise
// corvina-<uid> in the temporary folder, made when missing. Empty, with the reason in `why`,
// when neither can be trusted.
QString runtime(QString *why = nullptr);

} // namespace PrivateFolder
