#include "print/PagePlan.h"

#include "core/PageGeometry.h"
#include "core/TextPositions.h"
#include "document/RangeFormatter.h"
#include "document/RichTextBox.h"

#include <QPrinter>
#include <QTextDocument>
#include <cmath>

namespace {

int twips(qreal points) { return int(std::lround(points * 20)); }

// Pages between two calls of the caller's `between`.
constexpr int PagesPerTurn = 32;

} // namespace

QPageLayout PagePlan::layoutFor(const SectionPages::Paper &paper, const QPageLayout &printer)
{
    if (!paper.given())
        return printer;
    QPageLayout l = printer;
    if (paper.width > 0 && paper.height > 0) {
        // QPageSize is named upright; a standard size within a point or so takes its name.
        const QSizeF upright(std::min(paper.width, paper.height) / 20.0, std::max(paper.width, paper.height) / 20.0);
        l.setPageSize(QPageSize(upright, QPageSize::Point), printer.minimumMargins());
    }
    l.setOrientation(paper.landscape || paper.width > paper.height ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    return l;
}

QRect PagePlan::printableRect(const QPageLayout &layout)
{
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return QRect(0, 0, twips(paint.width()), twips(paint.height()));
}

QRect PagePlan::textRect(const QPageLayout &layout, const Margins &m)
{
    const QRectF sheet = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return PageGeometry::printTextRect(twips(sheet.width()), twips(sheet.height()), twips(paint.left()),
                                       twips(paint.top()), m.left, m.top, m.right, m.bottom);
}

QList<PagePlan::Page> PagePlan::make(RichTextBox &control, QPrinter &printer, const Margins &margins,
                                     const std::function<void()> &between)
{
    const QTextDocument *doc = control.document();
    const SectionPages sections(doc);
    const QPageLayout own = printer.pageLayout();
    const int textLength = TextPositions::externalLength(doc);
    QList<Page> pages;
    FormatRange fr;
    fr.hdcTarget = &printer;
    fr.cpMin = 0;
    fr.cpMax = -1;
    for (;;) {
        Page page;
        page.start = fr.cpMin;
        page.layout = layoutFor(sections.paperAt(TextPositions::toDocument(doc, fr.cpMin)), own);
        page.rc = textRect(page.layout, margins);
        page.rcPage = printableRect(page.layout);
        pages.append(page);
        fr.rc = page.rc;
        fr.rcPage = page.rcPage;
        // Measuring alone says where the page ends.
        const int next = control.formatRange(false, &fr);
        // A page that takes nothing would repeat for ever.
        if (next >= textLength || next <= fr.cpMin)
            break;
        fr.cpMin = next;
        if (between && pages.size() % PagesPerTurn == 0)
            between();
    }
    return pages;
}
