#pragma once
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// The tables of a document as text, for tests that compare what one program read with what
// another did: "A1|B1 / AB2{1x2}" is a table of two rows, the second one cell spanning one row
// and two columns; a nested table shows as [..] inside its cell.
namespace TableQueries {

inline void collectTables(const QTextFrame *frame, QList<QTextTable *> *out)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(child))
            out->append(t);
        collectTables(child, out);
    }
}

// Every table of the document, outer tables before the tables nested in them.
inline QList<QTextTable *> tables(const QTextDocument &doc)
{
    QList<QTextTable *> out;
    collectTables(doc.rootFrame(), &out);
    return out;
}

// The tables that are not inside another table.
inline QList<QTextTable *> outerTables(const QTextDocument &doc)
{
    QList<QTextTable *> out;
    for (QTextFrame *child : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(child))
            out.append(t);
    return out;
}

QString describe(const QTextTable *t);

// A cell's paragraphs with text, joined by "/", and its nested tables.
inline QString cellText(const QTextTableCell &cell)
{
    QStringList parts;
    for (auto it = cell.begin(); it != cell.end(); ++it) {
        if (const QTextFrame *f = it.currentFrame()) {
            if (const auto *inner = qobject_cast<const QTextTable *>(f))
                parts << '[' + describe(inner) + ']';
        } else if (!it.currentBlock().text().trimmed().isEmpty()) {
            parts << it.currentBlock().text().trimmed();
        }
    }
    return parts.join('/');
}

inline QString describe(const QTextTable *t)
{
    QStringList rows;
    for (int r = 0; r < t->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue; // covered by a span
            QString s = cellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                s += QStringLiteral("{%1x%2}").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << s;
        }
        rows << cells.join('|');
    }
    return rows.join(" / ");
}

// The cell whose own text (nested tables left out) contains `text`.
inline QTextTableCell cellWith(const QTextDocument &doc, const QString &text)
{
    for (QTextTable *t : tables(doc))
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    for (auto it = cell.begin(); it != cell.end(); ++it)
                        if (!it.currentFrame() && it.currentBlock().text().contains(text))
                            return cell;
                }
            }
    return QTextTableCell();
}

} // namespace TableQueries
