#include "core/TextFormats.h"

#include <QBrush>
#include <QColor>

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

} // namespace TextFormats
