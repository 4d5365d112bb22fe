#pragma once
#include <QString>
#include <functional>

class QTextDocument;

// Reading a file into a document and writing a document to a file, as RTF or plain text.
namespace DocumentIO {

enum class Type { Rtf, PlainText };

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
Result load(const QString &path, Type type, QTextDocument *doc, const Progress &progress = {});
// Writes the whole content; the old file stays intact on failure.
Result save(const QString &path, Type type, const QTextDocument *doc, const Progress &progress = {});

} // namespace DocumentIO
