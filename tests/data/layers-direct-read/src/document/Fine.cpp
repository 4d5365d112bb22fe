// Buffers, sockets and writers are no file reads; neither is a comment such as
// QFile f(path); f.open(QIODevice::ReadOnly);
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLocalSocket>
#include <QSaveFile>
#include <fstream>

void fine(QByteArray &bytes, QLocalSocket &socket, const QString &path)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.read();
    bytes += socket.readAll();
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Append);
    out.write(bytes);
    QSaveFile save(path);
    save.open(QIODevice::WriteOnly);
    std::ofstream log("x.log");
    const auto formats = QImageReader::supportedImageFormats();
}
