#include "core/PageBreaks.h"

#include "core/SectionPages.h"
#include "core/TextFormats.h"
#include "core/TextPositions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr int SectionProperties[] = {TextFormats::SectionStartProperty, TextFormats::SectionLandscapeProperty,
                                     TextFormats::SectionPageWidthProperty, TextFormats::SectionPageHeightProperty};
} // namespace

bool PageBreaks::startsPage(const QTextBlock &block)
{
    if (!block.isValid())
        return false;
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return true;
    const QTextBlock above = block.previous();
    return above.isValid() && (above.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
}

void PageBreaks::carry(const QTextDocument *from, QTextDocument *to, int externalOffset)
{
    QTextCursor c(to);
    for (QTextBlock b = from->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const auto policy = bf.pageBreakPolicy();
        const bool breaks = policy & (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
        if (!breaks && !SectionPages::holdsPaper(bf) && !bf.hasProperty(TextFormats::SectionStartProperty))
            continue;
        const int ext = externalOffset + TextPositions::toExternal(from, b.position());
        c.setPosition(TextPositions::toDocument(to, ext));
        QTextBlockFormat f;
        if (breaks)
            f.setPageBreakPolicy(policy);
        // The section and its paper go with the break, so the pages print on that paper.
        for (int p : SectionProperties)
            if (bf.hasProperty(p))
                f.setProperty(p, bf.property(p));
        c.mergeBlockFormat(f);
    }
    to->setProperty(TextFormats::DocumentPageProperty, from->property(TextFormats::DocumentPageProperty));
}

QTextBlockFormat PageBreaks::continuing(QTextBlockFormat f)
{
    f.setPageBreakPolicy(QTextFormat::PageBreakFlags(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore));
    if (f.pageBreakPolicy() == QTextFormat::PageBreak_Auto)
        f.clearProperty(QTextFormat::PageBreakPolicy);
    for (int p : SectionProperties)
        f.clearProperty(p);
    return f;
}
