#pragma once

class QTextCursor;

// Tab and Shift+Tab in a table, as word processors do them: the caret goes to the next or the
// previous cell (cells covered by a span are passed over), with that cell's text selected;
// Tab in the last cell adds a row and goes into its first cell.
namespace TableNavigation {

// False when the cursor is not in a table (the key then does what it does elsewhere).
bool nextCell(QTextCursor &cursor);
bool previousCell(QTextCursor &cursor);

} // namespace TableNavigation
