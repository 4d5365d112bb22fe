#pragma once
#include <QString>

class QTextDocument;

// Reading a file into a document and writing a document to a file, as RTF or plain text.
namespace DocumentIO {

enum class Type { Rtf, PlainText };

struct Result {
    bool ok = false;
    QString error;  // why it failed, for the user
};

// Replaces the whole content. With Type::Rtf a file that does not start "{\rtf" is read as
// plain text (Windows-1252 unless it is valid UTF-8). On failure the document is untouched.
Result load(const QString &path, Type type, QTextDocument *doc);
// Writes the whole content; the old file stays intact on failure.
Result save(const QString &path, Type type, const QTextDocument *doc);

} // namespace DocumentIO
