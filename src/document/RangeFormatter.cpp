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
#include <algorithm>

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

void RangeFormatter::drop()
{
    m_laid.clear();
    m_doc = nullptr;
}

void RangeFormatter::layoutFor(QPaintDevice *target, qreal width)
{
    const int dpiX = target->logicalDpiX();
    const int dpiY = target->logicalDpiY();
    auto same = [&](const Laid &l) { return l.dpiX == dpiX && l.dpiY == dpiY && l.width == width; };
    if (auto it = std::find_if(m_laid.begin(), m_laid.end(), same); it != m_laid.end()) {
        std::rotate(m_laid.begin(), it, it + 1);
        m_doc = m_laid.front().doc.get();
        // Another device of the same resolution measures alike; the layout must not keep a
        // pointer to one that may be gone.
        m_doc->documentLayout()->setPaintDevice(target);
        return;
    }
    Laid l{std::unique_ptr<QTextDocument>(m_source->clone()), dpiX, dpiY, width};
    // Qt draws the list numbers here itself; long lists read in runs become one list again.
    TextFormats::joinListRuns(l.doc.get(), PrintedListItems);
    l.doc->setDefaultFont(m_source->defaultFont());
    l.doc->setDocumentMargin(0);
    l.doc->documentLayout()->setPaintDevice(target);
    l.doc->setTextWidth(width);
    m_laid.insert(m_laid.begin(), std::move(l));
    if (m_laid.size() > KeptLayouts)
        m_laid.pop_back();
    m_doc = m_laid.front().doc.get();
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
    int end = range.cpMax < 0 ? docLength : TextPositions::toDocument(m_doc, range.cpMax);
    end = std::min(end, docLength);
    const int start = TextPositions::toDocument(m_doc, range.cpMin);
    if (start >= end && start > 0)
        return TextPositions::toExternal(m_doc, start);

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
        // Qt draws a paragraph's line just above the clip as well; clipped, its text would still
        // stand on this page of a PDF. A page that begins inside a paragraph draws that
        // paragraph's lines itself and leaves the rest to the layout.
        qreal from = top;
        const QTextBlock head = m_doc->findBlock(start);
        const QTextLayout *htl = head.layout();
        const int headLine = htl->lineForTextPosition(start - head.position()).lineNumber();
        if (headLine > 0 && m_doc->frameAt(start) == m_doc->rootFrame()) {
            p->setPen(Qt::black);
            for (int i = headLine; i < htl->lineCount(); ++i) {
                const QTextLine line = htl->lineAt(i);
                if (htl->position().y() + line.y() >= bottom)
                    break;
                line.draw(p, htl->position());
            }
            from = layout->blockBoundingRect(head).bottom();
        }
        if (from < bottom) {
            QAbstractTextDocumentLayout::PaintContext ctx;
            // Lines that only touch the page's edges belong to the neighbouring pages.
            ctx.clip = QRectF(0, from, rc.width(), bottom - from).adjusted(0, 0.5, 0, -0.5);
            ctx.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(p, ctx);
        }
        p->restore();
    }
    return TextPositions::toExternal(m_doc, std::min(next, docLength));
}
