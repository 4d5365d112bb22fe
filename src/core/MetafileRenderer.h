#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

// Draws Windows metafiles (WMF through libwmf, EMF through libemf2svg and Qt's SVG renderer)
// into an image. Both libraries trust their input more than a file from elsewhere deserves, so
// the record structure is checked here first: a metafile whose records run past its end, or that
// never ends, is not handed on.
class MetafileRenderer {
public:
    enum Kind { Wmf, Emf };

    // The picture drawn into `pixels` (a white background), or a null image when the data is
    // not a well-formed metafile or nothing could be drawn.
    static QImage render(const QByteArray &data, Kind kind, QSize pixels);

    // Whether the records of `data` are well formed, each inside the data, ending in an end record.
    static bool wellFormed(const QByteArray &data, Kind kind);

    // What shows for a picture that cannot be drawn: a grey box naming its kind and size.
    static QImage placeholder(QSize pixels, const QString &kind, QSizeF sizeMm);
};
