#include "app/Ruler.h"

#include <QPainter>

Ruler::Ruler(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                                                : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QSize Ruler::sizeHint() const { return m_orientation == Qt::Horizontal ? QSize(200, 22) : QSize(22, 200); }

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf2));
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int depth = horizontal ? height() : width();
    if (horizontal)
        p.drawLine(0, depth - 1, length, depth - 1);
    else
        p.drawLine(depth - 1, 0, depth - 1, length);
    const double dpi = horizontal ? logicalDpiX() : logicalDpiY();
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    p.setPen(QColor(0x60, 0x60, 0x60));
    for (int i = 1; i * dpi / 8 < length; ++i) {
        const int at = int(i * dpi / 8);
        const int tick = i % 8 == 0 ? depth / 2 : (i % 4 == 0 ? depth / 3 : depth / 5);
        if (horizontal)
            p.drawLine(at, depth - 1 - tick, at, depth - 1);
        else
            p.drawLine(depth - 1 - tick, at, depth - 1, at);
        if (i % 8 == 0) {
            const QString n = QString::number(i / 8);
            if (horizontal)
                p.drawText(at + 2, depth / 2 + 2, n);
            else
                p.drawText(2, at - 2, n);
        }
    }
}
