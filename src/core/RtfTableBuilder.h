#pragma once
#include "core/RtfRowDef.h"

#include <QTextCursor>
#include <memory>
#include <vector>

class QTextDocument;
struct RtfTables;

// One table of an RTF file while it is read. Its cells are read one after another into a
// scratch document, each cell a stretch of paragraphs there; at the end the rows' cell edges
// (\cellx) give one grid of columns for the whole table, merged cells become spans, and the
// table is laid into the document as a QTextTable with each stretch copied into its cell.
class RtfTableBuilder {
public:
    // Columns past this are folded into the last one: Word makes at most 63.
    static constexpr int MaxColumns = 100;

    explicit RtfTableBuilder(const RtfTables *tables);
    ~RtfTableBuilder();

    // Where the cells' paragraphs are read to.
    QTextDocument *scratch() const { return m_scratch.get(); }
    // The cell being read ends at `end`, a position of the scratch document; the next cell
    // starts at `next`.
    void cellEnd(int end, int next);
    // \row: the cells read since the last row make a row with properties `def`.
    void rowEnd(const RtfRowDef &def);
    // Lays the table into the document at `at` and leaves `at` in the paragraph after it.
    // `end` is where reading stopped in the scratch document: text after the last \cell is
    // kept as a cell of its own. False when there was no cell to lay out.
    bool build(QTextCursor &at, int end);

private:
    struct Cell { int start = 0, end = 0; };
    struct Row { RtfRowDef def; std::vector<Cell> cells; };
    struct Origin; // a cell of the grid, with its spans and the stretches that go into it

    std::vector<Origin> place(std::vector<int> *widths) const;

    const RtfTables *m_tables;
    std::unique_ptr<QTextDocument> m_scratch;
    // Held open while the scratch document is read: a cursor outside an edit block lays out
    // its paragraph at every move.
    QTextCursor m_editBlock;
    std::vector<Row> m_rows;
    std::vector<Cell> m_cells; // of the row being read
    int m_cellStart = 0;
    RtfRowDef m_lastDef;
};
