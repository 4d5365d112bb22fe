#pragma once
#include <QAbstractTextDocumentLayout>

// A document layout that lays nothing out. The hidden scratch control that holds the composed
// text is never shown; range formatting lays the text out on a copy for the page's device,
// so the control's own layout of a long text would only cost time.
class UnlaidLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit UnlaidLayout(QTextDocument *doc) : QAbstractTextDocumentLayout(doc) {}

    // Gives `doc` this layout unless it has it already.
    static void install(QTextDocument *doc);

    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return QSizeF(); }
    QRectF frameBoundingRect(QTextFrame *) const override { return QRectF(); }
    QRectF blockBoundingRect(const QTextBlock &) const override { return QRectF(); }

protected:
    void documentChanged(int, int, int) override {}
};
