#include "core/TextFormats.h"

#include <QBrush>
#include <QColor>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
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

namespace {
// Qt keeps an image format's own properties in one range.
bool isPictureProperty(int id)
{
    return (id >= QTextFormat::ImageName && id < QTextFormat::ImageName + 0x100) || id == QTextFormat::ObjectType
           || id == ObjectFileProperty || id == RtfPictureWordsProperty || id == RtfPictureDataProperty
           || id == PictureBytesProperty || id == PictureKindProperty || id == PictureSizeWordsProperty;
}
} // namespace

bool hasPictureProperties(const QTextCharFormat &fmt)
{
    const QMap<int, QVariant> props = fmt.properties();
    return std::any_of(props.keyBegin(), props.keyEnd(), isPictureProperty);
}

QTextCharFormat textFormatOf(QTextCharFormat fmt)
{
    const QMap<int, QVariant> props = fmt.properties();
    for (auto it = props.keyBegin(); it != props.keyEnd(); ++it)
        if (isPictureProperty(*it))
            fmt.clearProperty(*it);
    return fmt;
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

void joinListRuns(QTextDocument *doc, int maxItems)
{
    struct Chain {
        QTextList *root;
        int next; // the number the next list of the chain starts with
    };
    QList<Chain> chains;
    QSet<QTextList *> seen;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextList *list = b.textList();
        if (!list || seen.contains(list))
            continue;
        seen.insert(list);
        const QTextListFormat lf = list->format();
        const int start = lf.hasProperty(ListStartProperty) ? lf.intProperty(ListStartProperty) : 1;
        const int count = list->count();
        auto chain = std::find_if(chains.begin(), chains.end(), [&](const Chain &c) {
            const QTextListFormat rf = c.root->format();
            return start > 1 && c.next == start && rf.style() == lf.style() && rf.indent() == lf.indent();
        });
        if (chain == chains.end()) {
            chains.append({list, start + count});
            continue;
        }
        chain->next = start + count;
        if (chain->root->count() + count > maxItems)
            continue;
        QList<QTextBlock> items;
        for (int i = 0; i < count; ++i)
            items.append(list->item(i));
        for (const QTextBlock &item : items)
            chain->root->add(item);
    }
}

} // namespace TextFormats
