#include "core/WavyUnderline.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <optional>

QPixmap WavyUnderline::wave(qreal radius, qreal penWidth, const QColor &color)
{
    const qreal base = qMax(qreal(1), radius);
    // Marks nearly always come in one size and colour: the last wave is kept at hand.
    // (The pixmap itself stays in the cache, which goes with the application.)
    static struct {
        qreal base = -1, penWidth = -1;
        QRgb rgba = 0;
        QPixmapCache::Key key;
    } last;
    QPixmap pixmap;
    if (last.base == base && last.penWidth == penWidth && last.rgba == color.rgba()
        && QPixmapCache::find(last.key, &pixmap))
        return pixmap;
    // Half a period of the golden ratio times the height, repeated over about 100 pixels.
    const qreal halfPeriod = qMax(qreal(2), base * 1.61803399);
    const int width = int(std::ceil(100 / (2 * halfPeriod)) * (2 * halfPeriod));
    const qreal r = std::floor(base * 2) / 2;
    QPainterPath path;
    qreal x = 0, y = r;
    while (x < width) {
        x += halfPeriod;
        y = -y;
        path.quadTo(x - halfPeriod / 2, y, x, 0);
    }
    pixmap = QPixmap(width, int(r * 2));
    pixmap.fill(Qt::transparent);
    {
        QPen pen(color);
        pen.setCapStyle(Qt::SquareCap);
        pen.setWidthF(qMin(penWidth, 0.8 * r));
        QPainter p(&pixmap);
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0, r);
        p.drawPath(path);
    }
    last = {base, penWidth, color.rgba(), QPixmapCache::insert(pixmap)};
    return pixmap;
}

void WavyUnderline::draw(QPainter *painter, QPointF baseline, qreal width, const QRawFont &font, const QColor &color)
{
    if (width <= 0)
        return;
    const qreal below = font.descent() - 1;
    const qreal thickness = font.lineThickness();
    const QPixmap w = wave(qMin(qMax(font.underlinePosition(), thickness), below / 2), thickness, color);
    painter->save();
    painter->translate(0, baseline.y() + 1);
    painter->setBrushOrigin(painter->brushOrigin().x(), 0);
    painter->fillRect(QRectF(baseline.x(), 0, width, qMin(w.height(), int(std::floor(below)))), w);
    painter->restore();
}

void WavyUnderline::drawMarks(QPainter *painter, const QTextLayout &layout, int first, int last, QPointF at,
                              int base, const QList<QTextLayout::FormatRange> &marks, const QRectF &clip,
                              const QFont &fallback)
{
    for (int k = first; k < last; ++k) {
        const QTextLine line = layout.lineAt(k);
        const qreal top = at.y() + line.y();
        if (top + line.height() <= clip.top())
            continue;
        if (top >= clip.bottom())
            break;
        const int from = base + line.textStart(), to = from + line.textLength();
        auto m = std::lower_bound(marks.cbegin(), marks.cend(), from,
                                  [](const auto &r, int offset) { return r.start + r.length <= offset; });
        std::optional<QRawFont> lineFont;
        for (; m != marks.cend() && m->start < to; ++m) {
            const int a = qMax(m->start, from) - base, b = qMin(m->start + m->length, to) - base;
            if (a >= b)
                continue;
            if (!lineFont) {
                const QList<QGlyphRun> runs = line.glyphRuns();
                lineFont = runs.size() == 1 ? runs.first().rawFont() : QRawFont();
            }
            QRawFont font = *lineFont;
            if (!font.isValid()) {
                const QList<QGlyphRun> runs = line.glyphRuns(a, b - a);
                font = runs.isEmpty() ? QRawFont::fromFont(fallback) : runs.first().rawFont();
            }
            // Whole pixels outward, as the layout clips a selection's decoration.
            const qreal x1 = line.cursorToX(a), x2 = line.cursorToX(b);
            const qreal left = std::floor(at.x() + qMin(x1, x2)), right = std::ceil(at.x() + qMax(x1, x2));
            const QColor colour = m->format.underlineColor();
            draw(painter, QPointF(left, top + line.ascent()), right - left, font,
                 colour.isValid() ? colour : painter->pen().color());
        }
    }
}
