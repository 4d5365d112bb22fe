#pragma once
#include "core/RtfRowDef.h"
#include "core/RtfTokenizer.h"

#include <array>

// Reads the row properties of tables (\trowd, \cellx and the \cl... \tr... \brdr... words) into
// one row definition per nesting depth, so that a nested table's {\*\nesttableprops} does not
// overwrite the row around it.
class RtfRowReader {
public:
    static constexpr int MaxDepth = 16;
    // Cells past this in one row are not defined; a row of more is damage (Word makes 63).
    static constexpr int MaxCells = 256;

    // A word of the body; false when it is no row property. `depth` is the paragraph's table
    // depth (\intbl, \itap), 0 outside tables.
    bool word(int kw, const RtfToken &t, int depth);
    const RtfRowDef &row(int depth) const { return m_rows[clampDepth(depth)]; }
    // A row of `depth` has ended. A nested row's properties hold for that row only: the next
    // one's start afresh even without a \trowd (pandoc takes a \trowd anywhere for a new row,
    // so nested rows are written without one).
    void rowDone(int depth);

private:
    static int clampDepth(int depth) { return depth < 1 ? 0 : (depth > MaxDepth ? MaxDepth - 1 : depth - 1); }

    std::array<RtfRowDef, MaxDepth> m_rows;
    RtfCellDef m_cell;             // the cell being defined, until its \cellx
    RtfBorder *m_border = nullptr; // the border the \brdr words describe
    std::array<bool, MaxDepth> m_done{}; // the row of this depth has ended
};
