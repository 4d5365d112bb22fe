#include "core/PageBreaks.h"

#include "core/TextFormats.h"
#include "core/TextPositions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
        const auto policy = b.blockFormat().pageBreakPolicy();
        if (!(policy & (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter)))
            continue;
        const int ext = externalOffset + TextPositions::toExternal(from, b.position());
        c.setPosition(TextPositions::toDocument(to, ext));
        QTextBlockFormat f;
        f.setPageBreakPolicy(policy);
        c.mergeBlockFormat(f);
    }
}

QTextBlockFormat PageBreaks::continuing(QTextBlockFormat f)
{
    f.setPageBreakPolicy(QTextFormat::PageBreakFlags(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore));
    if (f.pageBreakPolicy() == QTextFormat::PageBreak_Auto)
        f.clearProperty(QTextFormat::PageBreakPolicy);
    for (int p : {TextFormats::SectionStartProperty, TextFormats::SectionLandscapeProperty,
                  TextFormats::SectionPageWidthProperty, TextFormats::SectionPageHeightProperty})
        f.clearProperty(p);
    return f;
}
