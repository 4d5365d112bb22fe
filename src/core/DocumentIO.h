#pragma once
#include "core/FileFormat.h"

#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

// Reading a file into a document and writing a document to a file, as RTF or plain text.
namespace DocumentIO {

using Type = FileFormat::Type;

struct Result {
    bool ok = false;
    QString error;  // why it failed, for the user
};

// Told how far a load or save has come, 0 to 100.
using Progress = std::function<void(int percent)>;
// Plain text longer than this is put into the document in slices, with progress between them.
inline constexpr qsizetype SliceChars = 4 * 1024 * 1024;

// Replaces the whole content. With Type::Rtf a file that does not start "{\rtf" is read as
// plain text (Windows-1252 unless it is valid UTF-8). On failure the document is untouched.
// `read` gets the format the file was read in. Only regular files are read (FileAccess).
Result load(const QString &path, Type type, QTextDocument *doc, FileFormat *read = nullptr,
            const Progress &progress = {});
// The same from a file's bytes already read.
Result decode(QByteArray bytes, Type type, QTextDocument *doc, FileFormat *read = nullptr,
              const Progress &progress = {});
// The bytes of the document in `format`: RTF, or text in the format's encoding with its line
// breaks and byte-order mark. When the encoding cannot hold some character the result is empty
// and `ok` false.
QByteArray encode(const QTextDocument *doc, const FileFormat &format, bool *ok = nullptr);
// The first character of a document that plain text in `format` cannot hold.
struct Unencodable {
    QString character;   // one character, or a surrogate pair
    int line = 0;        // 1-based
};
std::optional<Unencodable> firstUnencodable(const QTextDocument *doc, const FileFormat &format);
// Writes the whole content; fails, writing nothing, when the encoding cannot hold the text.
// The file is replaced atomically, so a failure or a crash leaves
// the old file whole, and keeps its permissions. In a folder that takes no new files a
// writable file is written in place (only when the disk has room for it).
Result save(const QString &path, const FileFormat &format, const QTextDocument *doc,
            const Progress &progress = {});
inline Result save(const QString &path, Type type, const QTextDocument *doc)
{
    return save(path, type == Type::Rtf ? FileFormat::rtf() : FileFormat::plainText(), doc);
}
// Writes bytes as save() does.
Result write(const QString &path, const QByteArray &bytes, const Progress &progress = {});

} // namespace DocumentIO
