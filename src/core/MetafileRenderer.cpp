#include "core/MetafileRenderer.h"

#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// Neither library is known to be safe on two threads at once.
QMutex &libraryLock()
{
    static QMutex lock;
    return lock;
}

quint16 u16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const uchar *p) { return qFromLittleEndian<quint32>(p); }

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableSize = 22;

bool wmfWellFormed(const uchar *p, qsizetype n)
{
    if (n >= 4 && u32(p) == PlaceableKey) {
        p += PlaceableSize;
        n -= PlaceableSize;
    }
    if (n < 18)
        return false;
    const quint16 type = u16(p), headerWords = u16(p + 2), version = u16(p + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return false;
    qsizetype at = 18;
    while (at + 6 <= n) {
        const quint32 words = u32(p + at);
        const quint16 function = u16(p + at + 4);
        if (words < 3 || qsizetype(words) > (n - at) / 2)
            return false;
        if (function == 0)
            return true;
        at += qsizetype(words) * 2;
    }
    return false;
}

bool emfWellFormed(const uchar *p, qsizetype n)
{
    // EMR_HEADER first, with the " EMF" signature; EMR_EOF last.
    if (n < 88 || u32(p) != 1 || u32(p + 40) != 0x464D4520)
        return false;
    qsizetype at = 0;
    while (at + 8 <= n) {
        const quint32 type = u32(p + at), size = u32(p + at + 4);
        if (size < 8 || size % 4 || qsizetype(size) > n - at)
            return false;
        if (type == 14)
            return true;
        at += size;
    }
    return false;
}

QImage svgImage(const QByteArray &svg, QSize pixels)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage out(pixels, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return out;
}

// libwmf's SVG device: its raster device leaves ellipses and other shapes unfilled.
QImage renderWmf(const QByteArray &data, QSize pixels)
{
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    const unsigned long flags = WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray svg;
    // libwmf reads from a buffer it does not write to, but takes it non-const.
    QByteArray copy = data;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) == wmf_E_None
        && wmf_scan(api, 0, &bbox) == wmf_E_None && bbox.BR.x > bbox.TL.x && bbox.BR.y > bbox.TL.y) {
        wmf_svg_t *device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        device->width = unsigned(pixels.width());
        device->height = unsigned(pixels.height());
        device->Description = nullptr;
        if (device->out) {
            const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
            char *text = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, device->out, &text, &length);
            if (played && text)
                svg = QByteArray(text, qsizetype(length));
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api); // frees what the library allocated, the SVG text included
    return svg.isEmpty() ? QImage() : svgImage(svg, pixels);
}

QImage renderEmf(const QByteArray &data, QSize pixels)
{
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    char svgNamespace[] = "";
    options.nameSpace = svgNamespace;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = pixels.width();
    options.imgHeight = pixels.height();
    QByteArray copy = data;
    char *svg = nullptr;
    size_t svgLength = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &svgLength, &options);
    QByteArray text;
    if (svg) {
        text = QByteArray(svg, qsizetype(svgLength));
        std::free(svg);
    }
    if (!ok || text.isEmpty())
        return {};
    return svgImage(text, pixels);
}

} // namespace

bool MetafileRenderer::wellFormed(const QByteArray &data, Kind kind)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    return kind == Wmf ? wmfWellFormed(p, data.size()) : emfWellFormed(p, data.size());
}

QImage MetafileRenderer::render(const QByteArray &data, Kind kind, QSize pixels)
{
    if (pixels.isEmpty() || !wellFormed(data, kind))
        return {};
    QMutexLocker locker(&libraryLock());
    return kind == Wmf ? renderWmf(data, pixels) : renderEmf(data, pixels);
}

QImage MetafileRenderer::placeholder(QSize pixels, const QString &kind, QSizeF sizeMm)
{
    QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&img);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    QString label = kind;
    if (sizeMm.width() > 0 && sizeMm.height() > 0)
        label += QStringLiteral("\n%1 x %2 mm").arg(qRound(sizeMm.width())).arg(qRound(sizeMm.height()));
    QFont f = p.font();
    f.setPixelSize(qBound(6, img.height() / 6, 14));
    p.setFont(f);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(img.rect(), Qt::AlignCenter, label);
    return img;
}
