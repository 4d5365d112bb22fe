#pragma once
#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>

class QTextDocument;
class QTextImageFormat;

// The words and data of a {\pict} for a picture of a document.
//
// A picture that keeps its file (KeptPicture) is written as that file: a JPEG as \jpegblip, a
// PNG as \pngblip, byte for byte. RTF has no word for GIF, so a GIF is written as Word and
// LibreOffice write it, a PNG drawn from it, and the GIF itself goes beside it in
// {\*\corvinapicsrc}, which other readers pass over and the reader takes back. A picture read
// but not shown as read goes back with its words and bytes unchanged; any other picture is
// written as a PNG of its image.
class RtfPictureWriter {
public:
    explicit RtfPictureWriter(const QTextDocument *doc) : m_doc(doc) {}

    // What follows "{\pict" (and its object file), up to the closing brace; empty when the
    // picture has nothing left to write.
    QByteArray body(const QTextImageFormat &fmt);

private:
    struct Hex { QSize pixels; QByteArray hex; QByteArray sourceHex; };
    const Hex &hexOf(const QTextImageFormat &fmt);
    QByteArray sizeWords(const QTextImageFormat &fmt, QSize pixels) const;

    const QTextDocument *m_doc;
    QHash<QString, Hex> m_hex; // by picture name
};
