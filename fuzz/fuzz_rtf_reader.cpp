// libFuzzer entry: any bytes go through the RTF reader, and what it read through the writer
// and the reader again.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv); // images and fonts need the GUI side of Qt
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes("{\\rtf1 ");
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    QTextDocument again;
    if (!RtfReader::read(RtfWriter::write(&doc), &again))
        std::abort();
    if (again.toPlainText() != doc.toPlainText())
        std::abort(); // the writer lost or changed text
    return 0;
}
