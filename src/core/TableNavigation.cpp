#include "core/TableNavigation.h"

#include <QTextCursor>
#include <QTextTable>

namespace {

// The cell's own text selected, from its first position to its last.
void selectCell(QTextCursor &cursor, const QTextTableCell &cell)
{
    cursor.setPosition(cell.firstCursorPosition().position());
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
}

} // namespace

namespace TableNavigation {

bool nextCell(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell here = table->cellAt(cursor);
    int row = here.row(), column = here.column() + here.columnSpan();
    for (;; ++column) {
        if (column >= table->columns()) {
            column = 0;
            ++row;
        }
        if (row >= table->rows()) {
            cursor.beginEditBlock();
            table->appendRows(1);
            cursor.endEditBlock();
            cursor.setPosition(table->cellAt(table->rows() - 1, 0).firstCursorPosition().position());
            return true;
        }
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() == row && cell.column() == column) {
            selectCell(cursor, cell);
            return true;
        }
    }
}

bool previousCell(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell here = table->cellAt(cursor);
    int row = here.row(), column = here.column() - 1;
    for (;; --column) {
        if (column < 0) {
            column = table->columns() - 1;
            if (--row < 0)
                return true; // the first cell: nowhere to go, and no tab typed either
        }
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() == row && cell.column() == column) {
            selectCell(cursor, cell);
            return true;
        }
    }
}

} // namespace TableNavigation
