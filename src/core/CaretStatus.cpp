/*
 * Formats the status text from a 0-based selection start. Selection start 9 on a line starting at
 * 6 gives "Pos: 10" and "Col 4". A selection length is added only when positive.
 */
#include "core/CaretStatus.h"

namespace CaretStatus {

QString text(int selStart, int selLength, int line, int lines, int lineStart)
{
    const int pos = selStart + 1;
    const int col = pos - lineStart;
    QString s = "Pos: " + QString::number(pos);
    if (selLength > 0)
        s += ":" + QString::number(selLength);
    s += "  Ln " + QString::number(line) + "/" + QString::number(lines) + "  Col " + QString::number(col) + " ";
    return s;
}

} // namespace CaretStatus
