#pragma once
#include <QString>

class QTextDocument;

// Positions as the editor's callers see them: 0-based, a line break counts as CR LF (two
// positions). The document itself counts a paragraph break as one character. Both directions
// cost O(log n) lookups in the document's block map, never a scan of the text.
namespace TextPositions {

// Document position -> caller position.
int toExternal(const QTextDocument *doc, int docPos);
// Caller position -> document position; a position between CR and LF maps to the end of the
// line, and positions past the end clamp to the end.
int toDocument(const QTextDocument *doc, int extPos);
// Length of the text in caller positions.
int externalLength(const QTextDocument *doc);

// The document's raw text with CR LF breaks; soft line breaks as vertical tab, objects as U+FFFC.
QString externalText(const QTextDocument *doc);
// The same conversion for raw text taken from a part of a document.
QString externalFromRaw(const QString &raw);
// The reverse: CR LF, lone CR and lone LF become paragraph breaks, vertical tab a soft break.
QString toDocumentText(const QString &external);
QString toDocumentText(QString &&external);

} // namespace TextPositions
