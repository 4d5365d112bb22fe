#include "core/PageBreakMarks.h"

#include "core/PageBreaks.h"
#include "core/TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <cmath>

QColor PageBreakMarks::colour() { return QColor(128, 128, 128); }

void PageBreakMarks::draw(QPainter *painter, const QAbstractTextDocumentLayout *layout, QTextBlock first,
                          const QTextBlock &last, qreal left, qreal right)
{
    if (!first.isValid() || right <= left)
        return;
    bool pen = false;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (b.previous().isValid()
            && (PageBreaks::startsPage(b) || b.blockFormat().boolProperty(TextFormats::SectionStartProperty))) {
            if (!pen) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, false);
                QPen dots(colour(), 0, Qt::DotLine);
                painter->setPen(dots);
                pen = true;
            }
            // On the paragraph's top edge, in the gap between it and the one above.
            const qreal y = std::floor(layout->blockBoundingRect(b).top());
            painter->drawLine(QPointF(left, y), QPointF(right, y));
        }
        if (b == last)
            break;
    }
    if (pen)
        painter->restore();
}
