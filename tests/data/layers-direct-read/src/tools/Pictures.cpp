#include <QImageReader>

QImage picture(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}
