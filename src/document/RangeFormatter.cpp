#include "document/RangeFormatter.h"

#include "core/PageBreaks.h"
#include "core/TextFormats.h"
#include "core/TextPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// Up to this many items a printed list numbers on as on screen; joining costs Qt a pass over
// the list per item.
constexpr int PrintedListItems = 2048;
} // namespace

RangeFormatter::RangeFormatter(QTextDocument *source, QObject *parent) : QObject(parent), m_source(source)
{
    connect(source, &QTextDocument::contentsChanged, this, &RangeFormatter::drop);
}

RangeFormatter::~RangeFormatter() = default;

void RangeFormatter::drop() { m_doc.reset(); }

void RangeFormatter::layoutFor(QPaintDevice *target, qreal width)
{
    if (m_doc && m_dpiX == target->logicalDpiX() && m_dpiY == target->logicalDpiY() && m_width == width)
        return;
    m_doc.reset(m_source->clone());
    // Qt draws the list numbers here itself; long lists read in runs become one list again.
    TextFormats::joinListRuns(m_doc.get(), PrintedListItems);
    m_doc->setDefaultFont(m_source->defaultFont());
    m_doc->setDocumentMargin(0);
    m_doc->documentLayout()->setPaintDevice(target);
    m_doc->setTextWidth(width);
    m_dpiX = target->logicalDpiX();
    m_dpiY = target->logicalDpiY();
    m_width = width;
}

int RangeFormatter::format(bool draw, const FormatRange &range)
{
    QPaintDevice *target = range.hdcTarget ? range.hdcTarget : (range.hdc ? range.hdc->device() : nullptr);
    if (!target)
        return range.cpMin;
    const qreal sx = target->logicalDpiX() / 1440.0;
    const qreal sy = target->logicalDpiY() / 1440.0;
    const QRectF rc(range.rc.left() * sx, range.rc.top() * sy, range.rc.width() * sx, range.rc.height() * sy);
    if (rc.width() < 1 || rc.height() < 1)
        return range.cpMin;
    layoutFor(target, rc.width());

    const int docLength = m_doc->characterCount() - 1;
    int end = range.cpMax < 0 ? docLength : TextPositions::toDocument(m_doc.get(), range.cpMax);
    end = std::min(end, docLength);
    const int start = TextPositions::toDocument(m_doc.get(), range.cpMin);
    if (start >= end && start > 0)
        return TextPositions::toExternal(m_doc.get(), start);

    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    QTextBlock block = m_doc->findBlock(start);
    layout->blockBoundingRect(block);   // lays the document out as far as this block
    QTextLayout *tl = block.layout();
    int lineIndex = std::max(0, tl->lineForTextPosition(start - block.position()).lineNumber());
    const qreal top = tl->position().y() + (tl->lineCount() ? tl->lineAt(lineIndex).y() : 0);
    qreal bottom = top;
    int next = docLength;
    bool first = true;
    while (block.isValid()) {
        if (!first && lineIndex == 0 && PageBreaks::startsPage(block)) {
            next = block.position(); // a page break kept from the file
            break;
        }
        layout->blockBoundingRect(block);
        tl = block.layout();
        const int lines = tl->lineCount();
        for (; lineIndex < lines; ++lineIndex) {
            const QTextLine line = tl->lineAt(lineIndex);
            const int lineStart = block.position() + line.textStart();
            const qreal lineBottom = tl->position().y() + line.y() + line.height();
            if (!first && (lineStart >= end || lineBottom - top > rc.height())) {
                next = lineStart;
                break;
            }
            first = false;
            bottom = lineBottom;
        }
        if (lineIndex < lines)
            break;
        block = block.next();
        lineIndex = 0;
    }

    if (draw && range.hdc) {
        QPainter *p = range.hdc;
        p->save();
        p->translate(rc.left(), rc.top() - top);
        const QRectF clip(0, top, rc.width(), std::min(bottom - top, rc.height()));
        p->setClipRect(clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Lines that only touch the page's edges belong to the neighbouring pages; drawn
        // clipped they would still leave their text in a PDF.
        ctx.clip = clip.adjusted(0, 0.5, 0, -0.5);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(p, ctx);
        p->restore();
    }
    return TextPositions::toExternal(m_doc.get(), std::min(next, docLength));
}
