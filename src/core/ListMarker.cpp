#include "core/ListMarker.h"

#include "core/TextFormats.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

void ListMarker::draw(QPainter *painter, const QTextBlock &block, QPointF firstLine, const QPalette &palette,
                      const QTextCharFormat *selectionFormat, const QPaintDevice *device)
{
    const QTextBlockFormat bf = block.blockFormat();
    QTextObject *object = block.document()->objectForFormat(bf);
    if (!object || object->format().toListFormat().style() == QTextListFormat::ListStyleUndefined)
        return;
    // The paragraph mark's format, as Qt's own layout takes it (not the first letter's).
    const QTextCharFormat charFormat = block.charFormat();
    QFont font(charFormat.font());
    if (device)
        font = QFont(font, device);
    const QFontMetrics fm(font);
    int style = object->format().toListFormat().style();
    if (bf.hasProperty(QTextFormat::ListStyle))
        style = QTextListFormat::Style(bf.intProperty(QTextFormat::ListStyle));
    const Qt::LayoutDirection dir = block.textDirection();
    QString itemText;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        itemText = TextFormats::listItemText(static_cast<QTextList *>(object), block);
        size = QSizeF(fm.horizontalAdvance(itemText), fm.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size = QSizeF(fm.lineSpacing() / 3, fm.lineSpacing() / 3);
        break;
    default:
        return;
    }
    const QPointF pos = firstLine.toPoint();
    QRectF r(pos, size);
    qreal xoff = fm.horizontalAdvance(QLatin1Char(' '));
    if (dir == Qt::LeftToRight)
        xoff = -xoff - size.width();
    r.translate(xoff, (fm.height() / 2) - (size.height() / 2));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selectionFormat) {
        painter->setPen(QPen(selectionFormat->foreground(), 0));
        painter->fillRect(r, selectionFormat->background());
    } else {
        QBrush fg = charFormat.foreground();
        if (fg == Qt::NoBrush)
            fg = palette.text();
        painter->setPen(QPen(fg, 0));
    }
    const QBrush brush = palette.brush(QPalette::Text);
    switch (style) {
    case QTextListFormat::ListSquare:
        painter->fillRect(r, brush);
        break;
    case QTextListFormat::ListCircle:
        painter->setPen(QPen(brush, 0));
        painter->drawEllipse(r.translated(0.5, 0.5));
        break;
    case QTextListFormat::ListDisc:
        painter->setBrush(brush);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(r);
        break;
    default: {
        QTextLayout layout(itemText, font, device);
        layout.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(dir);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLeadingIncluded(true);
        layout.endLayout();
        layout.draw(painter, QPointF(r.left(), pos.y()));
        break;
    }
    }
    painter->restore();
}
