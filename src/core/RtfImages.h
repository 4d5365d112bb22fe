#pragma once
#include "core/RtfPicture.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextImageFormat>

class QTextDocument;

// Turns the pictures of a file into images of a document: decodes each, adds it to the
// document's resources and gives the format to insert. Pictures that cannot be shown become
// a grey box of their size.
class RtfImages {
public:
    explicit RtfImages(QTextDocument *doc) : m_doc(doc) {}

    QTextImageFormat format(const RtfPicture &pic);

private:
    QTextDocument *m_doc;
    QHash<QByteArray, QString> m_imageNames; // picture bytes already added, by digest
};
