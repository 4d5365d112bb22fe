#pragma once
#include "core/RtfPicture.h"
#include "core/RtfTokenizer.h"

#include <QString>

// Pictures of a file: collects the data and words of a {\pict}, alone or inside a shape.
class RtfPictures {
public:
    void startPicture(bool inShape);
    void pictWord(int kw, const RtfToken &t);
    void hexText(const char *p, qsizetype n);
    void binary(const char *p, qsizetype n);
    // The picture is complete.
    RtfPicture finish();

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
    void startObjectFile() { m_objectFile.clear(); m_inSource = false; }
    void objectFileText(bool ofPicture, const QChar *chars, qsizetype n);

    // {\*\corvinapicsrc}: the hex of the file the picture was drawn from. Read through the
    // object-file destination, like {\*\corvinaobjfile}, which ends it.
    void startSource() { m_objectFile.clear(); m_inSource = true; m_sourceNibble = -1; }

private:
    RtfPicture m_pict;
    int m_nibble = -1; // the first hex digit of a byte, or -1
    QString m_shapeProperty;
    bool m_shapeHasPicture = false;
    int m_shapeWidth = 0, m_shapeHeight = 0, m_shapeLeft = 0, m_shapeTop = 0;
    QString m_objectFile;
    bool m_inSource = false;
    int m_sourceNibble = -1;
    QByteArray m_source; // read outside a picture: the next picture's
};
