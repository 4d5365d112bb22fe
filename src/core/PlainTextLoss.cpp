#include "core/PlainTextLoss.h"

#include "core/HyperlinkScanner.h"
#include "core/RtfParts.h"
#include "core/TextFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace PlainTextLoss {

namespace {

bool highlightOnly(const QTextCharFormat &f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() == HyperlinkScanner::linkColour()
           && f.fontUnderline() && !f.isAnchor();
}

bool charLoses(const QTextCharFormat &f, const QFont &base)
{
    if (f.isImageFormat() || f.hasProperty(TextFormats::ObjectFileProperty) || f.isAnchor())
        return true;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && families.first() != base.family())
        return true;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() != base.pointSizeF())
        return true;
    if (f.fontWeight() > QFont::Normal || f.fontItalic() || f.fontStrikeOut() || f.fontOverline())
        return true;
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal || TextFormats::charOffset(f) != 0)
        return true;
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        return true;
    if (highlightOnly(f))
        return false;
    if (f.fontUnderline())
        return true;
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() != QColor(Qt::black);
}

bool blockLoses(const QTextBlock &b)
{
    if (b.textList())
        return true;
    const QTextBlockFormat f = b.blockFormat();
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (f.hasProperty(QTextFormat::BlockAlignment) && h != Qt::AlignLeft && h != Qt::AlignLeading)
        return true;
    return f.leftMargin() != 0 || f.rightMargin() != 0 || f.textIndent() != 0 || f.indent() != 0
           || f.topMargin() != 0 || f.bottomMargin() != 0
           || f.lineHeightType() != QTextBlockFormat::SingleHeight
           || (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush);
}

} // namespace

bool wouldLose(const QTextDocument *doc)
{
    if (!doc->rootFrame()->childFrames().isEmpty() || !RtfParts::pageParts(doc).isEmpty())
        return true;
    const QFont base = doc->defaultFont();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (blockLoses(b))
            return true;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (charLoses(it.fragment().charFormat(), base))
                return true;
    }
    return false;
}

} // namespace PlainTextLoss
