#pragma once
#include "core/RtfPicture.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTextImageFormat>

class QTextDocument;

// Turns the pictures of a file into images of a document: decodes each, adds it to the
// document's resources and gives the format to insert.
//
// JPEG, PNG and GIF pictures keep their file bytes and size words (KeptPicture), so the writer
// writes the same file back. Metafiles (WMF, EMF) are drawn, and with every picture that
// cannot be shown as read (damaged or unknown data, or more pixels than its bytes pay for)
// keep their words and bytes in the format for the writer. What cannot be drawn shows as a
// grey box: one tiny image drawn at the picture's size, so a box costs nothing per pixel;
// a metafile's box names its kind and size.
class RtfImages {
public:
    explicit RtfImages(QTextDocument *doc);

    QTextImageFormat format(const RtfPicture &pic);

private:
    struct Decoded { QString name; QSize size; };

    QImage decode(const QByteArray &data);
    // The metafile drawn at `w` x `h` pixels, or a labelled box; null when neither.
    QImage renderMetafile(const RtfPicture &p, double w, double h);

    QTextDocument *m_doc;
    QImage m_placeholder;
    QHash<QByteArray, Decoded> m_decoded; // pictures added as images, by digest
    QSet<QByteArray> m_undecodable;       // picture bytes that did not decode, by digest
    QSet<QByteArray> m_placeholders;      // pictures shown as placeholders, by digest of words and bytes
    qint64 m_freePixels;                  // pixels beyond what their bytes pay for
    int m_labelledPlaceholders = 0;
};
