#pragma once
#include <QObject>
#include <QTextObjectInterface>

// Draws the pictures of a document (image character formats) and tells the layout their size:
// the size the format gives, else the picture's own, scaled to the paint device's resolution.
class InlineImage : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit InlineImage(QObject *parent = nullptr) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;
};
