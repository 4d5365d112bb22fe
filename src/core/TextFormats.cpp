#include "core/TextFormats.h"

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextList>
#include <utility>

namespace TextFormats {

void setCharOffset(QTextCharFormat &fmt, int twips, double pointSize)
{
    if (twips == 0) {
        fmt.clearProperty(CharOffsetProperty);
        fmt.setBaselineOffset(0);
        return;
    }
    fmt.setProperty(CharOffsetProperty, twips);
    const double size = pointSize > 0 ? pointSize : 12.0;
    fmt.setBaselineOffset(100.0 * twips / (size * 20.0));
}

int charOffset(const QTextCharFormat &fmt)
{
    return fmt.hasProperty(CharOffsetProperty) ? fmt.intProperty(CharOffsetProperty) : 0;
}

void makeLink(QTextCharFormat &fmt, const QString &href)
{
    fmt.setAnchor(true);
    fmt.setAnchorHref(href);
    fmt.setForeground(QColor(0, 0, 255));
    fmt.setFontUnderline(true);
}

QString listNumberText(QTextListFormat::Style style, int n)
{
    QString s;
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        const char16_t base = style == QTextListFormat::ListUpperAlpha ? u'A' : u'a';
        for (int v = n; v > 0; v = (v - 1) / 26)
            s.prepend(QChar(char16_t(base + (v - 1) % 26)));
        break;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        static const std::pair<int, const char *> romans[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
            {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
        int v = n;
        for (const auto &[value, digits] : romans)
            for (; v >= value; v -= value)
                s += QLatin1String(digits);
        if (style == QTextListFormat::ListUpperRoman)
            s = s.toUpper();
        break;
    }
    default:
        s = QString::number(n);
        break;
    }
    return s + u'.';
}

QString listItemText(const QTextList *list, const QTextBlock &block)
{
    const QTextListFormat lf = list->format();
    const int start = lf.hasProperty(ListStartProperty) ? lf.intProperty(ListStartProperty) : 1;
    return start > 1 ? listNumberText(lf.style(), start + list->itemNumber(block)) : list->itemText(block);
}

} // namespace TextFormats
