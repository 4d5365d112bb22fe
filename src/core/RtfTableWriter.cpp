/*
 * Writes a Qt frame tree as RTF. frame() passes each block to m_block with \par and hands each
 * table to table(). For each row, table() writes a definition from rowDefinition(), then every
 * cell's paragraphs prefixed with \intbl (and \itap when nested), each cell ended by \cell or
 * \nestcell. A top-level row closes with \row and a deeper one with a nested-properties group.
 * m_depth is saved and restored around each table, so frames inside cells know their depth.
 */
#include "core/RtfTableWriter.h"

#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <utility>
#include <vector>

namespace {

// Widths that are not fixed are shared out of, or taken as a percentage of, this width.
constexpr int TextWidthTwips = 9360; // a Letter page less 1-inch margins: for widths not fixed

// One cell definition per cell that starts in the row and per row span from above: a column
// span is one wider cell. (As \clmgf \clmrg pieces pandoc would keep it in its columns, but
// AbiWord gives the span to the cell after it.)
struct Piece {
    QTextTableCell cell;
    int column = 0;
    bool continued = false; // below the span's first row: \clvmrg
};

// A piece is each cell whose first column is c. Column-span continuations are skipped, and rows
// below a span's first row are flagged. A cell spanning columns 0 and 1 gives one piece at column
// 0.
std::vector<Piece> rowPieces(const QTextTable *t, int row)
{
    std::vector<Piece> pieces;
    for (int c = 0; c < t->columns(); ++c) {
        const QTextTableCell cell = t->cellAt(row, c);
        if (cell.isValid() && cell.column() == c)
            pieces.push_back({cell, c, cell.row() < row});
    }
    return pieces;
}

const char *borderStyleWord(QTextFrameFormat::BorderStyle s)
{
    switch (s) {
    case QTextFrameFormat::BorderStyle_Double: return "\\brdrdb";
    case QTextFrameFormat::BorderStyle_Dotted: return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed: return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_None: return "\\brdrnone";
    default: return "\\brdrs";
    }
}

QByteArray tablePrefix(int depth)
{
    // \itap is written only for depth 2 and deeper.
    return depth <= 1 ? QByteArray("\\intbl") : "\\intbl\\itap" + QByteArray::number(depth);
}

QByteArray cellEnd(int depth) { return depth <= 1 ? QByteArray("\\cell ") : QByteArray("\\nestcell "); }

} // namespace

void RtfTableWriter::frame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *t = qobject_cast<const QTextTable *>(child))
                table(t, m_depth + 1);
            else
                this->frame(child);
        } else if (it.currentBlock().isValid()) {
            // Blocks outside any table get no prefix.
            m_block(it.currentBlock(), QByteArray(), QByteArrayLiteral("\\par\n"));
        }
    }
}

void RtfTableWriter::table(const QTextTable *t, int depth)
{
    const int saved = m_depth;
    m_depth = depth;
    for (int r = 0; r < t->rows(); ++r) {
        const QByteArray def = rowDefinition(t, r);
        // A top-level row writes its definition before its cells; a nested row writes it after
        // them, inside the nested-properties group.
        if (depth == 1)
            *m_out += def + '\n';
        for (const Piece &piece : rowPieces(t, r)) {
            const QTextTableCell &cell = piece.cell;
            // Writes an empty cell, so the row has as many cell ends as the definition has \cellx.
            if (piece.continued) { // its text is in the span's first row
                *m_out += "\\pard\\plain" + tablePrefix(depth) + ' ' + cellEnd(depth);
                continue;
            }
            // The paragraphs and tables of the cell; Qt keeps an empty paragraph before a
            // table that opens a cell, which is no content of the cell.
            std::vector<QTextFrame::iterator> items;
            // The items are gathered first, because deciding whether to skip the first paragraph
            // needs the second item.
            for (auto it = cell.begin(); it != cell.end(); ++it)
                items.push_back(it);
            for (size_t i = 0; i < items.size(); ++i) {
                const QTextFrame::iterator &it = items[i];
                if (const QTextFrame *child = it.currentFrame()) {
                    if (const auto *inner = qobject_cast<const QTextTable *>(child))
                        table(inner, depth + 1);
                    continue;
                }
                const QTextBlock b = it.currentBlock();
                // A first paragraph holding only its block separator, followed by a table, is
                // skipped.
                if (i == 0 && items.size() > 1 && items[1].currentFrame() && b.length() <= 1)
                    continue;
                // The last paragraph of a cell carries the cell end, and every earlier one ends
                // with \par.
                m_block(b, tablePrefix(depth), i + 1 == items.size() ? cellEnd(depth) : QByteArrayLiteral("\\par\n"));
            }
            // A cell that is empty, or that ends with a table, gets an empty paragraph to carry
            // its cell end.
            if (items.empty() || items.back().currentFrame())
                *m_out += "\\pard\\plain" + tablePrefix(depth) + ' ' + cellEnd(depth);
        }
        // def.sliced(6) drops the six characters "\trowd" from the front of the definition.
        if (depth == 1) {
            *m_out += "\\row\n";
        } else {
            // Without its \trowd: pandoc starts a new row at a \trowd even in a group it skips.
            *m_out += "{\\*\\nesttableprops " + def.sliced(6) + "\\nestrow}{\\nonesttables\\par}\n";
        }
    }
    m_depth = saved;
}

QByteArray RtfTableWriter::rowDefinition(const QTextTable *t, int row) const
{
    const QTextTableFormat tf = t->format();
    const int columns = t->columns();
    const QList<QTextLength> constraints = tf.columnWidthConstraints();
    // The left margin is converted to twips, with negative values raised to 0.
    const int left = qMax(0, TextFormats::docToTwips(tf.leftMargin()));
    std::vector<int> edges{left};
    for (int c = 0; c < columns; ++c) {
        const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
        // Variable widths share TextWidthTwips evenly, so three columns get 3120 each. Fixed
        // widths are converted, and 50% gives 4680.
        int w = TextWidthTwips / qMax(1, columns);
        if (l.type() == QTextLength::FixedLength)
            w = TextFormats::docToTwips(l.rawValue());
        else if (l.type() == QTextLength::PercentageLength)
            w = qRound(TextWidthTwips * l.rawValue() / 100);
        // Each edge is at least one twip past the one before it.
        edges.push_back(edges.back() + qMax(1, w));
    }
    QByteArray d = "\\trowd\\trgaph" + QByteArray::number(qMax(0, TextFormats::docToTwips(tf.cellPadding())))
                   + "\\trleft" + QByteArray::number(left);
    const Qt::Alignment a = tf.alignment();
    // Centre wins over right, and any other alignment is written as left.
    d += (a & Qt::AlignHCenter) ? "\\trqc" : (a & Qt::AlignRight) ? "\\trqr" : "\\trql";

    const double tableBorder = tf.border();
    for (const Piece &piece : rowPieces(t, row)) {
        const QTextTableCell &cell = piece.cell;
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        if (piece.continued)
            d += "\\clvmrg";
        else if (cell.rowSpan() > 1)
            d += "\\clvmgf";
        struct Side { const char *word; int width, style, brush; };
        const Side sides[] = {
            {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
            {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
            {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush},
            {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
        };
        for (const Side &s : sides) {
            // A side uses its own width or the table's border. Its style is its own, else solid
            // when only the width is its own, else the table's style.
            const bool own = cf.hasProperty(s.width);
            const double width = own ? cf.doubleProperty(s.width) : tableBorder;
            const auto style = cf.hasProperty(s.style) ? QTextFrameFormat::BorderStyle(cf.intProperty(s.style))
                                                       : (own ? QTextFrameFormat::BorderStyle_Solid : tf.borderStyle());
            // Sides with no width, or with style None, write nothing.
            if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
                continue;
            const QBrush brush = cf.hasProperty(s.brush) ? cf.brushProperty(s.brush) : tf.borderBrush();
            d += s.word;
            d += borderStyleWord(style);
            // The width is kept between 1 and 1440 twips.
            d += "\\brdrw" + QByteArray::number(qBound(1, TextFormats::docToTwips(width), 1440));
            // A colour is written only for a brush with a style; m_colour supplies the number
            // written after \brdrcf.
            if (brush.style() != Qt::NoBrush)
                d += "\\brdrcf" + QByteArray::number(m_colour(brush.color()));
        }
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
            d += "\\clcbpat" + QByteArray::number(m_colour(cf.background().color()));
        // \cellx is the right edge of the piece's last column. Column 1 with span 2 in a
        // four-column table gives edges[3].
        d += "\\cellx" + QByteArray::number(edges[qMin(columns, piece.column + qMax(1, cell.columnSpan()))]);
    }
    return d;
}
