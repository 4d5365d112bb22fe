/*
 * Turns one RTF table, read cell by cell into a scratch document, into a QTextTable. cellEnd() and
 * rowEnd() collect stretches of scratch positions per row. build() closes any open row and calls
 * place() to fit every row's cell edges onto one column grid with spans. It then computes shared
 * cell formats, inserts and merges the table, and copies each stretch into its cell from back to
 * front. The scratch document keeps one edit block open from construction to destruction, which is
 * why copyParagraphs looks for frame marks instead of using the frame list.
 */
#include "core/RtfTableBuilder.h"

#include "core/RtfTables.h"
#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <map>

namespace {

// Width of a column in twips when there is no grid to measure it from, and the step for an extra
// cell that has no usable width before it.
constexpr int DefaultCellTwips = 1440;
constexpr int SnapTwips = 10;         // edges closer than this are one edge
// Cell padding used when the first row has no \trgaph, that is when its gap is negative.
constexpr int DefaultPaddingTwips = 72;

// Maps the reader's border styles onto Qt's; any style not listed here is drawn solid.
QTextFrameFormat::BorderStyle qtStyle(RtfBorder::Style s)
{
    switch (s) {
    case RtfBorder::Double: return QTextFrameFormat::BorderStyle_Double;
    case RtfBorder::Dotted: return QTextFrameFormat::BorderStyle_Dotted;
    case RtfBorder::Dashed: return QTextFrameFormat::BorderStyle_Dashed;
    case RtfBorder::None: return QTextFrameFormat::BorderStyle_None;
    default: return QTextFrameFormat::BorderStyle_Solid;
    }
}

// Copies [start, end) of `from` to `into` run by run, formats kept, when it holds only
// paragraphs: far cheaper than a QTextDocumentFragment (a document of its own) per cell.
// False, with nothing copied, for a stretch with a list or a nested table.
bool copyParagraphs(QTextCursor &into, const QTextDocument *from, int start, int end)
{
    // The first loop only checks every block from the one holding start to the one holding end, so
    // a refusal leaves `into` unchanged.
    const QTextBlock last = from->findBlock(end);
    const QTextBlock head = from->findBlock(start);
    for (QTextBlock b = head;; b = b.next()) {
        if (!b.isValid() || b.textList())
            return false;
        // A nested table, told by the marks that open and close frames: the document's list
        // of frames is brought up to date only when an edit block ends, and this one is open.
        const QChar before = from->characterAt(b.position() - 1);
        // The head block is exempt because the character before it lies before start, outside the
        // stretch.
        if (b != head && (before == QChar(0xFDD0) || before == QChar(0xFDD1)))
            return false;
        if (b == last)
            break;
    }
    bool first = true;
    for (QTextBlock b = from->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        // The first block takes over the paragraph the cursor is already in, so the cell's own
        // empty paragraph is used, not left above the copy.
        if (first) { // the cell's own block: its character format is the cell's
            const QTextBlockFormat format = b.blockFormat();
            if (into.blockFormat() != format) // most cells' paragraphs have none of their own
                into.setBlockFormat(format);
        } else
            into.insertBlock(b.blockFormat(), b.charFormat());
        first = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Clips each fragment to [start, end). For a fragment at 10 of length 8 with start 12
            // and end 15, a is 12 and z is 15, so three characters are copied from offset 2.
            const int a = qMax(start, f.position()), z = qMin(end, f.position() + f.length());
            if (a < z) {
                // The whole fragment is inserted as is when the clip covers it all, saving a
                // mid().
                const QString text = f.text();
                into.insertText(z - a == text.size() ? text : text.mid(a - f.position(), z - a),
                                f.charFormat());
            }
        }
        if (b == last)
            break;
    }
    return true;
}

} // namespace

// One cell of the grid, placed at its top-left row and column with its spans. It holds the
// definition that styles it and every scratch stretch whose text it receives, in reading order.
struct RtfTableBuilder::Origin {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    RtfCellDef def;
    // Points into m_rows, so it stays valid only while no row is added; build() uses it before
    // anything else changes m_rows.
    const RtfRowDef *rowDef = nullptr;
    std::vector<Cell> content;
};

RtfTableBuilder::RtfTableBuilder(const RtfTables *tables)
    : m_tables(tables), m_scratch(std::make_unique<QTextDocument>())
{
    // Undo is turned off so the scratch document keeps no history of what is read into it.
    m_scratch->setUndoRedoEnabled(false);
    m_editBlock = QTextCursor(m_scratch.get());
    // The edit block stays open for the builder's whole life; the destructor ends it.
    m_editBlock.beginEditBlock();
}

RtfTableBuilder::~RtfTableBuilder()
{
    m_editBlock.endEditBlock();
}

void RtfTableBuilder::cellEnd(int end, int next)
{
    // An end before the start is raised to the start, which makes the cell an empty stretch.
    m_cells.push_back({m_cellStart, qMax(m_cellStart, end)});
    m_cellStart = next;
}

void RtfTableBuilder::rowEnd(const RtfRowDef &def)
{
    // Cells past the definition that hold nothing are a writer's slip (LibreOffice writes
    // some after a nested table), not columns.
    while (m_cells.size() > def.cells.size() && m_cells.back().start == m_cells.back().end)
        m_cells.pop_back();
    // A row with no cells is dropped, but its definition is still remembered below.
    if (!m_cells.empty())
        m_rows.push_back({def, std::move(m_cells)});
    m_cells.clear();
    // build() closes a final row that had no \row with these properties.
    m_lastDef = def;
}

// Returns the origins in row order and fills widths with each column's width in twips. Edges from
// every row are sorted and merged where they are closer than SnapTwips. If that gives 1 to
// MaxColumns columns, each cell is placed by its nearest grid edges; otherwise cells go one per
// column by index, up to MaxColumns.
std::vector<RtfTableBuilder::Origin> RtfTableBuilder::place(std::vector<int> *widths) const
{
    // Each row's cell edges, completed where the row has more cells than definitions.
    std::vector<std::vector<int>> edges(m_rows.size());
    std::vector<int> all;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        std::vector<int> &e = edges[r];
        e.push_back(row.def.left);
        for (size_t i = 0; i < row.cells.size(); ++i) {
            int right = i < row.def.cells.size() ? row.def.cells[i].right : 0;
            if (i >= row.def.cells.size()) {
                // An extra cell repeats the width of the cell before it when that width is over
                // SnapTwips, else it is DefaultCellTwips wide. After a 2000-twip cell the next
                // edge is 2000 further; the first cell of a row with no definitions is 1440 wide.
                const int last = e.size() >= 2 ? e.back() - e[e.size() - 2] : 0;
                right = e.back() + (last > SnapTwips ? last : DefaultCellTwips);
            }
            // Keeps each row's edges strictly rising even when a \cellx goes backwards.
            e.push_back(qMax(right, e.back() + 1));
        }
        all.insert(all.end(), e.begin(), e.end());
    }
    std::sort(all.begin(), all.end());
    // Each edge is compared with the last edge kept. Edges 0, 1440, 1445 and 2880 give the grid 0,
    // 1440, 2880, because 1445 is less than 10 past 1440.
    std::vector<int> grid;
    for (int x : all)
        if (grid.empty() || x - grid.back() >= SnapTwips)
            grid.push_back(x);
    // With fewer than two grid edges, or more than MaxColumns columns, cells are placed by their
    // position in the row instead.
    const bool byEdges = grid.size() >= 2 && int(grid.size()) - 1 <= MaxColumns;
    int columns = 1;
    if (byEdges) {
        columns = int(grid.size()) - 1;
    } else {
        for (const Row &row : m_rows)
            columns = qMax(columns, int(row.cells.size()));
        columns = qMin(columns, MaxColumns);
    }
    // Index of the grid edge nearest x, where a tie goes to the higher edge. With grid 0, 1440,
    // 2880 and x 1445, lower_bound finds 2, but 1445 is only 5 from 1440, so the result is 1.
    auto column = [&grid](int x) {
        const auto it = std::lower_bound(grid.begin(), grid.end(), x);
        int i = int(it - grid.begin());
        if (i > 0 && (i == int(grid.size()) || x - grid[i - 1] < grid[i] - x))
            --i;
        return i;
    };

    std::vector<Origin> origins;
    // For each row and column, the index of the origin that fills the slot, or -1 while it is
    // free.
    std::vector<int> owner(m_rows.size() * size_t(columns), -1);
    auto at = [&owner, columns](size_t r, int c) -> int & { return owner[r * columns + c]; };
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        int next = 0;
        int lastOrigin = -1;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const RtfCellDef def = i < row.def.cells.size() ? row.def.cells[i] : RtfCellDef();
            // A cell never starts left of where the previous cell in its row ended, and it covers
            // at least one column.
            int first = byEdges ? qMax(column(edges[r][i]), next) : int(i);
            int end = byEdges ? qMax(column(edges[r][i + 1]), first + 1) : int(i) + 1;
            // Clamps the cell into the grid: first goes no further than the last column, and end
            // is at least first + 1 and at most columns.
            first = qMin(first, columns - 1);
            end = qBound(first + 1, end, columns);
            const Cell &cell = row.cells[i];
            // Merged into the cell on its left, or the one above, or no room: its text
            // joins that cell's.
            if (def.merged && !def.mergeFirst && lastOrigin >= 0) {
                Origin &o = origins[lastOrigin];
                // The span grows up to the cell's own right edge, over free slots only, and the
                // cell's text is added after the origin's.
                const int ownEnd = byEdges ? qMin(column(edges[r][i + 1]), columns) : end;
                for (int c = o.column + o.columnSpan; c < ownEnd; ++c)
                    if (at(r, c) < 0)
                        at(r, c) = lastOrigin, o.columnSpan = c - o.column + 1;
                o.content.push_back(cell);
                next = qMax(next, ownEnd);
                continue;
            }
            // A vertical merge is taken only when the slot above is filled and this one is free.
            // The origin above must also start in this column and end at the previous row. It then
            // grows by one row and fills its full width here; any other case falls through and
            // makes a new origin.
            if (def.vMerged && !def.vMergeFirst && r > 0 && at(r - 1, first) >= 0
                && at(r, first) < 0) {
                const int above = at(r - 1, first);
                Origin &o = origins[above];
                if (o.column == first && o.row + o.rowSpan == int(r)) {
                    ++o.rowSpan;
                    for (int c = o.column; c < o.column + o.columnSpan; ++c)
                        if (at(r, c) < 0)
                            at(r, c) = above;
                    o.content.push_back(cell);
                    next = qMax(end, o.column + o.columnSpan);
                    lastOrigin = above; // a \clmrg after it is more of the same span
                    continue;
                }
            }
            // Moves right past slots already filled by spans coming down from rows above.
            while (first < columns && at(r, first) >= 0)
                ++first;
            if (first >= columns) {
                // With no free column left, the text goes to this row's last origin, or else to
                // whatever fills the row's last column.
                const int other = lastOrigin >= 0 ? lastOrigin : at(r, columns - 1);
                if (other >= 0)
                    origins[other].content.push_back(cell);
                continue;
            }
            end = qMax(end, first + 1);
            Origin o;
            o.row = int(r);
            o.column = first;
            o.def = def;
            o.rowDef = &row.def;
            o.content.push_back(cell);
            lastOrigin = int(origins.size());
            // Fills columns until it meets a slot that is already filled, so a span stops short of
            // a cell coming down from above.
            for (int c = first; c < end; ++c) {
                if (at(r, c) >= 0)
                    break;
                at(r, c) = lastOrigin;
                o.columnSpan = c - first + 1;
            }
            origins.push_back(std::move(o));
            // The next cell in the row starts after this cell's actual span, which may be shorter
            // than end.
            next = first + origins.back().columnSpan;
        }
    }
    widths->clear();
    // Each width is the distance between neighbouring grid edges, or DefaultCellTwips when no grid
    // is used.
    for (int c = 0; c < columns; ++c)
        widths->push_back(byEdges ? grid[c + 1] - grid[c] : DefaultCellTwips);
    return origins;
}

bool RtfTableBuilder::build(QTextCursor &at, int end)
{
    // Text after the last \cell, or cells with no closing \row, form a last row that takes the
    // last definition seen.
    if (end > m_cellStart || !m_cells.empty()) {
        if (end > m_cellStart)
            cellEnd(end, end);
        rowEnd(m_lastDef);
    }
    if (m_rows.empty())
        return false;
    std::vector<int> widths;
    const std::vector<Origin> origins = place(&widths);
    const int columns = int(widths.size());
    const int rows = int(m_rows.size());
    // Table-wide padding, alignment and left indent come from the first row only.
    const RtfRowDef &first = m_rows.front().def;

    QTextTableFormat tf;
    QList<QTextLength> constraints;
    for (int w : widths)
        constraints.append(QTextLength(QTextLength::FixedLength, TextFormats::twipsToDoc(w)));
    tf.setColumnWidthConstraints(constraints);
    // The table has no border of its own and its cells touch, so every visible border comes from a
    // cell format.
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(TextFormats::twipsToDoc(first.gap >= 0 ? first.gap : DefaultPaddingTwips));
    // Alignment 2 centres the table and any other nonzero value aligns it right; 0 leaves it at
    // the left.
    if (first.align)
        tf.setAlignment(first.align == 2 ? Qt::AlignHCenter : Qt::AlignRight);
    if (first.left > 0)
        tf.setLeftMargin(TextFormats::twipsToDoc(first.left));
    const QList<QColor> &colours = m_tables->colours;
    // An index out of range, or one that points to an empty colour entry, gives the fallback
    // colour.
    auto colour = [&colours](int i, const QColor &fallback) {
        return i >= 0 && i < colours.size() && colours[i].isValid() ? colours[i] : fallback;
    };
    // Each origin's cell format, computed once per distinct definition: setting a cell's
    // format hashes it into the document twice, the largest cost of a big table.
    std::vector<QTextTableCellFormat> formats; // distinct formats; index 0 is "none set"
    formats.emplace_back();
    // Each key holds three slots per side: style (or -1 when unset), width and colour. Slots 12
    // and 13 hold a background flag and colour, and origins with equal keys share one format.
    std::map<std::array<qint64, 14>, int> formatIndex;
    std::vector<int> formatOf(origins.size(), 0);
    std::vector<int> uses(1, 0);
    for (size_t i = 0; i < origins.size(); ++i) {
        const Origin &o = origins[i];
        const bool edge[4] = {o.row == 0, o.column == 0, o.row + o.rowSpan == rows,
                              o.column + o.columnSpan == columns};
        std::array<qint64, 14> key{};
        RtfBorder sides[4];
        bool changed = false;
        for (int side = 0; side < 4; ++side) {
            // A side on the table's outer edge with no border of its own takes the row's border
            // for that side.
            RtfBorder b = o.def.border[side];
            if (!b.set && edge[side])
                b = o.rowDef->border[side];
            sides[side] = b;
            if (!b.set) {
                key[side * 3] = -1;
                continue;
            }
            key[side * 3] = b.style;
            // A None border keys its width as 0, so absent borders of different widths share one
            // format.
            key[side * 3 + 1] = b.style == RtfBorder::None ? 0 : b.width;
            key[side * 3 + 2] = qint64(quint64(colour(b.colour, Qt::black).rgba64()));
            changed = true;
        }
        QColor background;
        if (o.def.shading > 0) {
            // A shade of the pattern colour over the background, in hundredths of a percent.
            const QColor fg = colour(o.def.pattern, Qt::black), bg = colour(o.def.background, Qt::white);
            // For example, shading 2500 gives p = 0.25, and black over white gives 0.75 in each
            // channel.
            const double p = o.def.shading / 10000.0;
            background = QColor::fromRgbF(float(bg.redF() * (1 - p) + fg.redF() * p),
                                          float(bg.greenF() * (1 - p) + fg.greenF() * p),
                                          float(bg.blueF() * (1 - p) + fg.blueF() * p));
        } else if (o.def.background >= 0 && colour(o.def.background, QColor()).isValid()) {
            // Without shading, the background colour is used only when it points to a valid entry.
            background = colour(o.def.background, QColor());
        }
        if (background.isValid()) {
            key[12] = 1;
            key[13] = qint64(quint64(background.rgba64()));
            changed = true;
        }
        // An origin with no border and no background keeps format 0 and is not counted in uses.
        if (!changed)
            continue;
        // A key already seen reuses that format and raises its count.
        const auto found = formatIndex.find(key);
        if (found != formatIndex.end()) {
            formatOf[i] = found->second;
            ++uses[found->second];
            continue;
        }
        QTextTableCellFormat cf;
        for (int side = 0; side < 4; ++side) {
            const RtfBorder &b = sides[side];
            if (!b.set)
                continue;
            // A None border gets width 0 but still sets its style and brush, so it overrides the
            // table's default.
            const qreal width = b.style == RtfBorder::None ? 0 : TextFormats::twipsToDoc(b.width);
            const QBrush brush(colour(b.colour, Qt::black));
            const auto style = qtStyle(b.style);
            switch (side) {
            case RtfCellDef::Top:
                cf.setTopBorder(width), cf.setTopBorderStyle(style), cf.setTopBorderBrush(brush);
                break;
            case RtfCellDef::Left:
                cf.setLeftBorder(width), cf.setLeftBorderStyle(style), cf.setLeftBorderBrush(brush);
                break;
            case RtfCellDef::Bottom:
                cf.setBottomBorder(width), cf.setBottomBorderStyle(style), cf.setBottomBorderBrush(brush);
                break;
            default:
                cf.setRightBorder(width), cf.setRightBorderStyle(style), cf.setRightBorderBrush(brush);
                break;
            }
        }
        if (background.isValid())
            cf.setBackground(background);
        // A new key gets the next index, and the key-to-index map stays in step with formats.
        formatOf[i] = int(formats.size());
        formatIndex.emplace(key, formatOf[i]);
        formats.push_back(cf);
        uses.push_back(1);
    }
    // When every cell has a format of its own, the most common one is given to the first
    // rows and copied by insertRows to all the others in one go; only the rest are set alone.
    int common = 0;
    // Counts the grid slots the origins fill; the total equals rows × columns only when no slot is
    // left without a cell.
    long covered = 0;
    for (const Origin &o : origins)
        covered += long(o.rowSpan) * o.columnSpan;
    // max_element returns the first highest count, so ties go to the format made first.
    if (uses[0] == 0 && formats.size() > 1 && covered == long(rows) * columns)
        common = int(std::max_element(uses.begin() + 1, uses.end()) - uses.begin());
    // With a common format, only up to two rows are made at first. For 5 rows, 2 rows are inserted
    // and formatted, then insertRows(1, 3) copies the first row's formats into 3 more.
    QTextTable *table = at.insertTable(common ? qMin(rows, 2) : rows, columns, tf);
    if (common) {
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < columns; ++c)
                table->cellAt(r, c).setFormat(formats[common]);
        if (rows > 2)
            table->insertRows(1, rows - 2);
    }
    // Merging happens only after every row exists, because a span can reach rows made by
    // insertRows.
    for (const Origin &o : origins) {
        if (o.rowSpan > 1 || o.columnSpan > 1)
            table->mergeCells(o.row, o.column, o.rowSpan, o.columnSpan);
    }
    std::vector<std::pair<int, const Origin *>> places;
    places.reserve(origins.size());
    for (size_t i = 0; i < origins.size(); ++i) {
        const Origin &o = origins[i];
        QTextTableCell cell = table->cellAt(o.row, o.column);
        // Any origin whose format differs from the common one is set alone, including format 0,
        // which is an empty cell format.
        if (formatOf[i] != common)
            cell.setFormat(formats[formatOf[i]]);
        // Each cell's first position is recorded before any text goes into the table.
        places.emplace_back(cell.firstPosition(), &o);
    }
    // Back to front: filling a cell moves only the cells after it.
    std::sort(places.begin(), places.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    QTextCursor from(m_scratch.get());
    QTextCursor into(at.document());
    for (const auto &[position, o] : places) {
        into.setPosition(position);
        bool firstStretch = true;
        for (const Cell &c : o->content) {
            // Empty stretches add nothing, not even a paragraph.
            if (c.end <= c.start)
                continue;
            // Each stretch after the first in a cell starts a paragraph of its own.
            if (!firstStretch)
                into.insertBlock();
            firstStretch = false;
            // A stretch with a list or a nested table is copied as a document fragment instead.
            if (copyParagraphs(into, m_scratch.get(), c.start, c.end))
                continue;
            from.setPosition(c.start);
            from.setPosition(c.end, QTextCursor::KeepAnchor);
            into.insertFragment(QTextDocumentFragment(from));
        }
    }
    // The cursor moves from the table's last position to the block after the table.
    at = table->lastCursorPosition();
    at.movePosition(QTextCursor::NextBlock);
    return true;
}
