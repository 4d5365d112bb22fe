#pragma once
#include <QByteArray>
#include <QString>

// File names as the system gives them: bytes, which need not be UTF-8 and may hold any byte
// but NUL, a newline included. The program's text names a file only when the bytes decode
// and encode back unchanged; a name that does not is read through the bytes themselves.
namespace LocalFileName {

// `path` absolute, a relative one taken from `folder`, with empty and "." parts and ".." (with
// the part before it) taken out, as QDir::cleanPath does.
QByteArray absolute(const QByteArray &folder, const QByteArray &path);
// The process's working folder; "/" when it cannot be told.
QByteArray workingFolder();
// The name as text; `exact` says whether that text names the same file again.
QString decode(const QByteArray &name, bool *exact = nullptr);
// Reads the file `name` names, through core/FileAccess (regular files only, size bounded).
// Empty on success, else why it failed, for the user.
QString read(const QByteArray &name, QByteArray *bytes);

} // namespace LocalFileName
