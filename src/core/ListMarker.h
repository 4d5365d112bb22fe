#pragma once
#include <QPointF>

class QPainter;
class QPaintDevice;
class QPalette;
class QTextBlock;
class QTextCharFormat;

// The bullet or number in front of a list item, drawn as the rich-text control draws it.
class ListMarker {
public:
    // `firstLine` is the top left of the item's first line of text in painter coordinates;
    // `selectionFormat` is the selection's format when the whole item is selected.
    static void draw(QPainter *painter, const QTextBlock &block, QPointF firstLine, const QPalette &palette,
                     const QTextCharFormat *selectionFormat, const QPaintDevice *device);
};
