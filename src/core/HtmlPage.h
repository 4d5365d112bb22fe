#pragma once
#include "core/FileFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The HTML editor's page text: its template and its form on disk.
namespace HtmlPage {

// The eleven-line template. `renewed` is the New command's variant ("Web Page" in the title);
// a new window's variant has " Web Page ".
QString templateText(bool renewed);

// How a new page is written: UTF-8 without a byte-order mark, lines ended by CR LF.
FileFormat newPageForm();

// The charset a page declares in its first 1024 characters, by `<meta charset="...">` or the
// http-equiv Content-Type form; nullopt when it declares none the program can write.
std::optional<TextEncoding::Kind> declaredEncoding(QStringView text);

// A page file's bytes as editor text: lines end at CR LF, a lone CR or a lone LF and are
// joined with CR LF; the break that ends the last line is not kept. The encoding is the one a
// byte-order mark gives, else the one the page declares (when its bytes are valid in it), else
// UTF-8 when valid, else Windows-1252. `form` gets that encoding, the mark and the line break
// used most, for Save.
QString fromFile(const QByteArray &bytes, FileFormat *form = nullptr);

// The encoding a page is written in: one with a byte-order mark stays in it (the mark wins
// over a declaration in browsers); otherwise the charset the text declares, else `kept`'s.
FileFormat saveForm(QStringView text, const FileFormat &kept);

// The bytes written for a page: the text followed by one line break, lines ended by `form`'s
// break, in `form`'s encoding. A character the encoding cannot hold gives nullopt with its
// index in `badIndex`, or, with `references`, is written as an HTML character reference.
std::optional<QByteArray> toFile(const QString &text, const FileFormat &form, bool references = false,
                                 qsizetype *badIndex = nullptr);
// The same in UTF-8 with CR LF.
QByteArray toFile(const QString &text);

} // namespace HtmlPage
