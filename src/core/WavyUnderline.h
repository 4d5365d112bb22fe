#pragma once
#include <QColor>
#include <QPixmap>

class QPainter;
class QRawFont;

// The wavy underline of a stretch of text, drawn as Qt draws the underline of a text item, so
// that marks drawn here look like those Qt draws itself.
class WavyUnderline {
public:
    // `baseline` is the left end of the stretch on the base line; `font` the text's font.
    static void draw(QPainter *painter, QPointF baseline, qreal width, const QRawFont &font, const QColor &color);

private:
    static QPixmap wave(qreal radius, qreal penWidth, const QColor &color);
};
