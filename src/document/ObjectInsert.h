#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

class QImageReader;
class RichTextBox;

// "Create from file": embeds a file at the caret. A picture file shows as the picture; any other
// file as its icon with its name beneath. Either way the object carries its file name
// (TextFormats::ObjectFileProperty), which the RTF writer and reader keep with the picture.
class ObjectInsert {
public:
    static inline const QString DialogTitle = QStringLiteral("Create from file");
    static inline const QString Filter = QStringLiteral(
        "All files (*);;Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.svg)");

    // False when nothing was embedded (no such file, or it cannot be read).
    static bool insertFile(RichTextBox &box, const QString &path);
    // Puts a picture at the caret, replacing the selection, as one change; wide pictures are
    // shown scaled down to fit a page. `objectFile`, when given, is kept with the picture;
    // so is `file`, the picture's own file when it is a JPEG, PNG or GIF, which saving writes
    // back instead of a PNG drawn from the image.
    static bool insertImage(RichTextBox &box, const QImage &img, const QString &objectFile = {},
                            const QByteArray &file = {});
    // The picture file's `bytes` to keep with the image `reader` read from them: empty unless a
    // JPEG, PNG or GIF shown as stored (no turn from its orientation tag).
    static QByteArray keptFile(const QByteArray &bytes, const QImageReader &reader);
    // What a file that is not a picture looks like in the text.
    static QImage iconPicture(const QString &path);

private:
    static bool insertImage(RichTextBox &box, const QImage &img, const QString &objectFile, bool scaleDown,
                            const QByteArray &file);
};
