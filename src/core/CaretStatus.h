#pragma once
#include <QString>

// The caret text of the status bar, e.g. "Pos: 10  Ln 2/2  Col 4 ".
namespace CaretStatus {
// selStart is 0-based; line is 1-based; lineStart is the 0-based first position of that line.
QString text(int selStart, int selLength, int line, int lines, int lineStart);
}
