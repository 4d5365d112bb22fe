#include "core/InlineImage.h"

#include "core/DeviceScale.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

namespace {

QPixmap pictureOf(QTextDocument *doc, const QTextImageFormat &format)
{
    QString name = format.name();
    if (name.startsWith(QLatin1String(":/")))
        name.prepend(QLatin1String("qrc"));
    const QUrl url(name);
    const QVariant data = doc->resource(QTextDocument::ImageResource, url);
    QPixmap pm;
    if (data.userType() == QMetaType::QPixmap || data.userType() == QMetaType::QImage)
        pm = qvariant_cast<QPixmap>(data);
    else if (data.userType() == QMetaType::QByteArray)
        pm.loadFromData(data.toByteArray());
    if (pm.isNull() && !format.name().isEmpty() && pm.load(format.name()))
        doc->addResource(QTextDocument::ImageResource, url, pm);
    return pm;
}

} // namespace

QSizeF InlineImage::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    const QTextImageFormat f = format.toImageFormat();
    const bool hasWidth = f.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = f.hasProperty(QTextFormat::ImageHeight);
    QSizeF size(qRound(f.width()), qRound(f.height()));
    const QPixmap pm = pictureOf(doc, f);
    if (!hasWidth || !hasHeight) {
        const QSizeF own = pm.isNull() ? QSizeF(16, 16) : pm.deviceIndependentSize();
        if (!hasWidth)
            size.setWidth(hasHeight && own.height() > 0 ? qRound(size.height() * own.width() / own.height())
                                                        : own.width());
        if (!hasHeight)
            size.setHeight(hasWidth && own.width() > 0 ? qRound(size.width() * own.height() / own.width())
                                                       : own.height());
    }
    // Whole pixels on the device, as Qt's own picture handler gives them.
    if (!pm.isNull()) {
        const qreal scale = DeviceScale::of(doc->documentLayout()->paintDevice());
        size = QSizeF(qRound(size.width() * scale), qRound(size.height() * scale));
    }
    return size;
}

void InlineImage::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int, const QTextFormat &format)
{
    const QPixmap pm = pictureOf(doc, format.toImageFormat());
    if (pm.isNull())
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    else
        painter->drawPixmap(rect, pm, pm.rect());
}
