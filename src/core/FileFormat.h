#pragma once
#include "core/TextEncoding.h"

#include <QByteArray>
#include <QString>

// How a document's file is written: as RTF, or as plain text with the encoding, line breaks
// and byte-order mark the file had when it was read.
struct FileFormat {
    enum class Type { Rtf, PlainText };
    enum class LineBreak { Lf, CrLf, Cr };

    Type type = Type::Rtf;
    LineBreak lineBreak = LineBreak::Lf;
    bool byteOrderMark = false;
    TextEncoding::Kind encoding = TextEncoding::Kind::Utf8;
    // Bytes after the last whole character of a UTF-16 file, written back after the text
    // while the file stays in that encoding.
    QByteArray trailingBytes;
    // The file held vertical tabs, written back for soft line breaks (which other files get
    // as line breaks).
    bool verticalTabs = false;

    static FileFormat rtf() { return {}; }
    static FileFormat plainText() { return {Type::PlainText, LineBreak::Lf, false, TextEncoding::Kind::Utf8, {}, false}; }
    // A plain-text file as its bytes show it (see TextEncoding::decode); `text` gets the text.
    static FileFormat ofText(const QByteArray &bytes, QString *text = nullptr);
    // Plain text read in `encoding`: the line break used most in `text` decides the kind (on a
    // tie the one met first); a text without one gets LF.
    static FileFormat ofText(QStringView text, TextEncoding::Kind encoding, bool byteOrderMark);
    static LineBreak dominantLineBreak(QStringView text);
    QByteArray lineBreakBytes() const;
    // For the status bar: "RTF", or the encoding and line break ("Windows-1252, CR LF").
    QString description() const;

    // The type Save As writes for the chosen dialog filter (its patterns, as "*.txt" or
    // "*.rtf;*.txt") and file name: text, ini, log and dpr filters write plain text, the RTF
    // filter RTF; a filter that shows both or everything writes RTF for a .rtf name, plain text
    // for a .txt name (both-filter only) and the current type otherwise.
    static Type typeForFilter(const QString &patterns, const QString &path, Type current);
    // `path` with the filter's extension for `type` added when the name has none, as file
    // dialogs do; unchanged for filters that show every file.
    static QString withFilterSuffix(const QString &patterns, const QString &path, Type type);

    bool operator==(const FileFormat &) const = default;
};
