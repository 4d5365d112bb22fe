#pragma once
#include <QString>

class QTextDocument;

// The text of a document as a plain-text file holds it: CR LF between paragraphs, and a table
// as one line per row with its cells between tabs (a cell's paragraphs and nested tables run
// on in the cell, a cell covered by a span is empty, so the columns stay in line).
namespace PlainTextExport {

QString text(const QTextDocument *doc);

} // namespace PlainTextExport
