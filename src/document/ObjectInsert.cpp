#include "document/ObjectInsert.h"

#include "core/FileAccess.h"
#include "core/KeptPicture.h"
#include "core/TextFormats.h"
#include "document/RichTextBox.h"

#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

namespace {

constexpr int IconSide = 48;
constexpr int MaxLabelWidth = 220;
// Wider pictures are shown scaled down to this width (in document units) so they fit a page.
constexpr double MaxShownWidth = 600;
// Bigger picture files are not kept; the image is saved as a PNG instead.
constexpr qint64 MaxKeptFileBytes = 64 * 1024 * 1024;

QIcon iconFor(const QFileInfo &info)
{
    QIcon icon = QFileIconProvider().icon(info);
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    for (const QString &name : {mime.iconName(), mime.genericIconName(), QStringLiteral("text-x-generic")}) {
        icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon;
    }
    return {};
}

// A plain sheet with a folded corner, for desktops without an icon theme.
void drawSheet(QPainter &p, const QRect &r)
{
    const int fold = r.width() / 4;
    const QPolygon sheet({r.topLeft(), QPoint(r.right() - fold, r.top()), QPoint(r.right(), r.top() + fold),
                          r.bottomRight(), r.bottomLeft()});
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    p.setBrush(QColor(0xfa, 0xfa, 0xfa));
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygon({QPoint(r.right() - fold, r.top()), QPoint(r.right() - fold, r.top() + fold),
                             QPoint(r.right(), r.top() + fold)}));
    for (int y = r.top() + fold + 6; y < r.bottom() - 4; y += 6)
        p.drawLine(r.left() + 6, y, r.right() - 6, y);
}

} // namespace

QImage ObjectInsert::iconPicture(const QString &path)
{
    const QFileInfo info(path);
    const QFont font = QGuiApplication::font();
    const QFontMetrics fm(font);
    const QString label = fm.elidedText(info.fileName(), Qt::ElideMiddle, MaxLabelWidth);
    const int width = qMax(IconSide + 16, fm.horizontalAdvance(label) + 8);
    const int height = IconSide + 6 + fm.height() + 4;
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect iconRect((width - IconSide) / 2, 2, IconSide, IconSide);
    const QIcon icon = iconFor(info);
    if (!icon.isNull())
        icon.paint(&p, iconRect);
    else
        drawSheet(p, iconRect.adjusted(8, 0, -8, 0));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, IconSide + 6, width, fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop, label);
    p.end();
    return img;
}

bool ObjectInsert::insertFile(RichTextBox &box, const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    // Through the one reader, which refuses what turned into a pipe or device since the look;
    // what it cannot read shows as its icon.
    QByteArray bytes;
    if (!FileAccess::read(path, &bytes).isEmpty())
        bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, info.suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    QImage img;
    if (reader.canRead())
        img = reader.read();
    const bool picture = !img.isNull();
    const QByteArray file = picture ? keptFile(bytes, reader) : QByteArray();
    if (!picture)
        img = iconPicture(path);
    if (img.isNull())
        return false;

    return insertImage(box, img, info.absoluteFilePath(), picture, file);
}

QByteArray ObjectInsert::keptFile(const QByteArray &bytes, const QImageReader &reader)
{
    if (reader.transformation() != QImageIOHandler::TransformationNone || bytes.size() > MaxKeptFileBytes)
        return {};
    const KeptPicture::Kind kind = KeptPicture::sniff(bytes);
    if (kind != KeptPicture::Jpeg && kind != KeptPicture::Png && kind != KeptPicture::Gif)
        return {};
    return bytes;
}

bool ObjectInsert::insertImage(RichTextBox &box, const QImage &img, const QString &objectFile,
                               const QByteArray &file)
{
    return insertImage(box, img, objectFile, true, file);
}

bool ObjectInsert::insertImage(RichTextBox &box, const QImage &img, const QString &objectFile, bool scaleDown,
                               const QByteArray &file)
{
    if (img.isNull())
        return false;
    // Unique within the document, so two objects never share one picture.
    const QString name = QStringLiteral("corvina-object-") + QUuid::createUuid().toString(QUuid::Id128);
    box.document()->addResource(QTextDocument::ImageResource, QUrl(name), img);
    QTextImageFormat fmt;
    fmt.setName(name);
    double w = img.width(), h = img.height();
    if (scaleDown && w > MaxShownWidth) {
        h = h * MaxShownWidth / w;
        w = MaxShownWidth;
    }
    fmt.setWidth(w);
    fmt.setHeight(h);
    if (!objectFile.isEmpty())
        fmt.setProperty(TextFormats::ObjectFileProperty, objectFile);
    KeptPicture::keep(fmt, file, KeptPicture::sniff(file));
    QTextCursor c = box.textCursor();
    c.insertImage(fmt);
    box.setTextCursor(c);
    return true;
}
