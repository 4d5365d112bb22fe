#pragma once
#include <QPointF>

class QTextBlock;
class QTextDocument;

// Line questions answered from the paragraphs' own laid-out lines, for a document drawn by Qt's
// own layout. Asking lays out whatever is still waiting, so the answers are always exact.
namespace LaidOutLines {
// Lines of the whole document, wrapped ones included.
int count(const QTextDocument *doc);
// 0-based line of a document position.
int lineOf(const QTextDocument *doc, int position);
// First position of a 0-based line; -1 past the last line.
int lineStart(const QTextDocument *doc, int line);
// The character under a point in document coordinates (the right half of a letter still means
// that letter).
int characterAt(const QTextDocument *doc, const QPointF &point);
// The same in a paragraph with lines, the point relative to where they are placed from.
int characterIn(const QTextBlock &block, const QPointF &local);
} // namespace LaidOutLines
