#pragma once
#include <QColor>
#include <QPixmap>
#include <QTextLayout>

class QPainter;
class QRawFont;

// The wavy underline of a stretch of text, drawn as Qt draws the underline of a text item, so
// that marks drawn here look like those Qt draws itself.
class WavyUnderline {
public:
    // `baseline` is the left end of the stretch on the base line; `font` the text's font.
    static void draw(QPainter *painter, QPointF baseline, qreal width, const QRawFont &font, const QColor &color);
    // The wavy underlines of marks (in order, apart; offsets counted from `base`) on the lines
    // [first, last) of laid-out text whose line coordinates start at `at`, within `clip`.
    // `fallback` is the text's font where a line has no glyphs of its own.
    static void drawMarks(QPainter *painter, const QTextLayout &layout, int first, int last, QPointF at, int base,
                          const QList<QTextLayout::FormatRange> &marks, const QRectF &clip, const QFont &fallback);

private:
    static QPixmap wave(qreal radius, qreal penWidth, const QColor &color);
};
