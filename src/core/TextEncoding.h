#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The character encodings plain-text and HTML files are read and written in: UTF-8 (with or
// without byte-order mark), UTF-16 LE and BE (always with one), and the program's single-byte
// code page, Windows-1252.
namespace TextEncoding {

enum class Kind { Utf8, Utf16Le, Utf16Be, Windows1252 };

// One encoding a file can be saved in, as Save As offers them.
struct Choice {
    Kind kind;
    bool bom;
    QString name;
};
const QList<Choice> &choices();
// "UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
QString name(Kind kind, bool bom);
// The entry of choices() for `kind` and `bom`; the UTF-16 kinds always carry their mark.
qsizetype choiceIndex(Kind kind, bool bom);

struct Decoded {
    QString text;
    Kind kind = Kind::Utf8;
    bool bom = false;
    // A last byte that does not make a whole UTF-16 unit; kept so saving writes it back.
    QByteArray trailing;
};
// A file's bytes as text with the encoding found: a byte-order mark decides, then bytes that
// are valid UTF-8; anything else is Windows-1252, which takes every byte and gives it back.
// UTF-16 of odd length is read up to its odd last byte, which `trailing` keeps. Any other
// mark before bytes its encoding cannot read is taken as Windows-1252 text, so nothing is
// replaced; only UTF-16 whose bytes would then show mixed line breaks (CR LF) stays UTF-16.
// UTF-16 keeps a lone surrogate as it was read.
Decoded decode(const QByteArray &bytes);
// Bytes known to be in `kind`, without their byte-order mark. False in `ok` when some bytes
// were not valid (they read as U+FFFD).
QString decodeAs(QByteArrayView bytes, Kind kind, bool *ok = nullptr);

QByteArray byteOrderMark(Kind kind);
// The index of the first character `kind` cannot hold, or -1. A surrogate without its pair is
// such a character for UTF-8 and Windows-1252.
qsizetype firstUnencodable(QStringView text, Kind kind);
// `text` in `kind`, after the byte-order mark when `bom`; nullopt when some character cannot
// be held (see firstUnencodable), with its index in `badIndex`.
std::optional<QByteArray> encode(QStringView text, Kind kind, bool bom, qsizetype *badIndex = nullptr);

// The encoding a charset label names ("utf-8", "windows-1252", "iso-8859-1", ...), as web
// pages declare them; nullopt for a label the program cannot write. Labels that browsers read
// as Windows-1252 (Latin-1, ASCII) map to it.
std::optional<Kind> fromLabel(QStringView label);

} // namespace TextEncoding
