#pragma once
#include <QColor>

class QAbstractTextDocumentLayout;
class QPainter;
class QTextBlock;

// The thin dotted line the editor draws across its text where a page or section break stands,
// a section that goes on on the same page included (a view-only mark: never part of the text,
// never printed or saved).
class PageBreakMarks {
public:
    // Marks the paragraphs from `first` to `last` that start a page or a section (a document's
    // first paragraph excepted: nothing stands before it) along their top edge, from x `left` to
    // `right`; `painter` draws in the layout's coordinates.
    static void draw(QPainter *painter, const QAbstractTextDocumentLayout *layout, QTextBlock first,
                     const QTextBlock &last, qreal left, qreal right);
    static QColor colour();
};
