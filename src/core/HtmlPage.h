#pragma once
#include <QByteArray>
#include <QString>

// The HTML editor's page text: its template and its form on disk.
namespace HtmlPage {

// The eleven-line template. `renewed` is the New command's variant ("Web Page" in the title);
// a new window's variant has " Web Page ".
QString templateText(bool renewed);

// A page file's bytes as editor text: read as UTF-8 (Windows-1252 when not valid UTF-8), lines
// end at CR LF or a lone CR (a lone LF stays in its line), joined with CR LF; the break that
// ends the last line is not kept.
QString fromFile(const QByteArray &bytes);
// The bytes written for a page: the text followed by one CR LF, in UTF-8.
QByteArray toFile(const QString &text);

} // namespace HtmlPage
