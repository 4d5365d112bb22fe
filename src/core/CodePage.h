#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The single-byte code page of the program (Windows-1252) and the reading of text files.
namespace CodePage {

// Unicode of a Windows-1252 byte. The five undefined bytes map to the C1 control of the same value.
QChar toUnicode(unsigned char byte);
// The byte for a character, or nullopt when Windows-1252 cannot represent it.
std::optional<unsigned char> fromUnicode(QChar c);

QString decode1252(QByteArrayView bytes);
// nullopt when some character cannot be represented; `badIndex` gets the first such index.
std::optional<QByteArray> encode1252(const QString &text, qsizetype *badIndex = nullptr);

// A text file's bytes: a BOM is honoured (UTF-8, UTF-16 LE/BE), valid UTF-8 is read as such,
// anything else as Windows-1252 (TextEncoding::decode).
QString decodeTextFile(const QByteArray &bytes);

} // namespace CodePage
