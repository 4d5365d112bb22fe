#pragma once
#include "core/RtfTokenizer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextImageFormat>

class QTextDocument;

// Pictures of a file: collects the data of a {\pict} (alone or inside a shape), adds the image
// to the document's resources and gives the format to insert. Pictures that cannot be shown
// become a grey box of their size.
class RtfPictures {
public:
    explicit RtfPictures(QTextDocument *doc) : m_doc(doc) {}

    void startPicture(bool inShape);
    void pictWord(int kw, const RtfToken &t);
    void hexText(const char *p, qsizetype n);
    void binary(const char *p, qsizetype n);
    // The picture is complete: its image goes into the document's resources.
    QTextImageFormat finish();

    // {\shp}: a new shape with no picture yet and no frame.
    void startShape();
    // {\shpinst} on its own opens a shape that keeps the frame read so far.
    void startShapeInstance() { m_shapeHasPicture = false; }
    void shapeWord(int kw, const RtfToken &t);
    bool shapeHasPicture() const { return m_shapeHasPicture; }
    void startShapeName() { m_shapeProperty.clear(); }
    void shapeNameText(const QChar *chars, qsizetype n);
    // Whether the shape property being read holds the shape's picture.
    bool propertyIsPicture() const { return m_shapeProperty == QLatin1String("pib"); }

    // {\*\corvinaobjfile}: inside a picture names its object; outside, the next picture's.
    void startObjectFile() { m_objectFile.clear(); }
    void objectFileText(bool ofPicture, const QChar *chars, qsizetype n);

private:
    struct Picture {
        enum Kind { Unknown, Png, Jpeg, Wmf, Emf } kind = Unknown;
        int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
        QByteArray data;
        int nibble = -1;
        QString objectFile;
        bool inShape = false;
    };

    QTextDocument *m_doc;
    Picture m_pict;
    QString m_shapeProperty;
    bool m_shapeHasPicture = false;
    int m_shapeWidth = 0, m_shapeHeight = 0, m_shapeLeft = 0, m_shapeTop = 0;
    QString m_objectFile;
    QHash<QByteArray, QString> m_imageNames; // picture bytes already added, by digest
};
