#include "core/LaidOutLines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Qt's layout finishes any lazy work before it answers with the document's size.
void layOutAll(const QTextDocument *doc) { doc->documentLayout()->documentSize(); }

int linesOf(const QTextBlock &b)
{
    if (!b.isVisible())
        return 0;
    return qMax(1, b.layout()->lineCount());
}

} // namespace

int LaidOutLines::count(const QTextDocument *doc)
{
    layOutAll(doc);
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        n += linesOf(b);
    return qMax(1, n);
}

int LaidOutLines::lineOf(const QTextDocument *doc, int position)
{
    layOutAll(doc);
    const QTextBlock at = doc->findBlock(position);
    if (!at.isValid())
        return 0;
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && b != at; b = b.next())
        line += linesOf(b);
    const QTextLayout *tl = at.layout();
    const QTextLine l = tl->lineForTextPosition(position - at.position());
    return line + (l.isValid() ? l.lineNumber() : qMax(0, tl->lineCount() - 1));
}

int LaidOutLines::lineStart(const QTextDocument *doc, int line)
{
    if (line < 0)
        return -1;
    layOutAll(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int lines = linesOf(b);
        if (line < lines) {
            const QTextLayout *tl = b.layout();
            return b.position() + (tl->lineCount() > 0 ? tl->lineAt(line).textStart() : 0);
        }
        line -= lines;
    }
    return -1;
}

int LaidOutLines::characterAt(const QTextDocument *doc, const QPointF &point)
{
    const QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const int gap = qMax(0, layout->hitTest(point, Qt::FuzzyHit));
    const QTextBlock b = doc->findBlock(gap);
    if (!b.isValid())
        return gap;
    const QRectF rect = layout->blockBoundingRect(b);
    const QTextLayout *tl = b.layout();
    if (tl->lineCount() == 0)
        return gap;
    // The block's rectangle stands where its lines are placed from (frames included).
    return characterIn(b, point - rect.topLeft());
}

int LaidOutLines::characterIn(const QTextBlock &b, const QPointF &local)
{
    const QTextLayout *tl = b.layout();
    QTextLine line = tl->lineAt(tl->lineCount() - 1);
    for (int i = 0; i < tl->lineCount(); ++i)
        if (local.y() < tl->lineAt(i).rect().bottom()) {
            line = tl->lineAt(i);
            break;
        }
    return b.position() + line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
}
