#include "core/PlainTextExport.h"

#include "core/TextPositions.h"

#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

void appendCell(const QTextTableCell &cell, QStringList *parts);

// A nested table inside a cell: its cells' texts, one after another.
void appendInline(const QTextTable *t, QStringList *parts)
{
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                appendCell(cell, parts);
        }
}

void appendCell(const QTextTableCell &cell, QStringList *parts)
{
    for (auto it = cell.begin(); it != cell.end(); ++it) {
        if (const QTextFrame *f = it.currentFrame()) {
            if (const auto *t = qobject_cast<const QTextTable *>(f))
                appendInline(t, parts);
        } else {
            const QString s = TextPositions::externalFromRaw(it.currentBlock().text()).trimmed();
            if (!s.isEmpty())
                parts->append(s);
        }
    }
}

void appendFrame(const QTextFrame *frame, QStringList *lines)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            const auto *t = qobject_cast<const QTextTable *>(child);
            if (!t) {
                appendFrame(child, lines);
                continue;
            }
            for (int r = 0; r < t->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    QStringList parts;
                    if (cell.row() == r && cell.column() == c)
                        appendCell(cell, &parts);
                    // Tabs and breaks inside a cell would move the columns.
                    QString s = parts.join(' ');
                    s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\v'), QLatin1Char(' '));
                    cells << s;
                }
                lines->append(cells.join('\t'));
            }
        } else if (it.currentBlock().isValid()) {
            lines->append(TextPositions::externalFromRaw(it.currentBlock().text()));
        }
    }
}

} // namespace

namespace PlainTextExport {

QString text(const QTextDocument *doc)
{
    if (doc->rootFrame()->childFrames().isEmpty())
        return TextPositions::externalText(doc);
    QStringList lines;
    appendFrame(doc->rootFrame(), &lines);
    return lines.join(QLatin1String("\r\n"));
}

} // namespace PlainTextExport
