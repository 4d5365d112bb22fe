#pragma once
#include <QByteArray>
#include <QString>

// A {\pict} as read from a file: its data and the control words that describe it.
struct RtfPicture {
    enum Kind { Unknown, Png, Jpeg, Wmf, Emf };
    Kind kind = Unknown;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray words;         // the picture's control words as read, "\\wmetafile8\\picw100..."
    QByteArray data;
    QByteArray source;        // {\*\corvinapicsrc}: the file the data was drawn from (a GIF)
    QString objectFile;       // the embedded object the picture shows, if any
    bool inShape = false;
    int shapeWidth = 0, shapeHeight = 0; // twips, the frame of the shape holding it
};
