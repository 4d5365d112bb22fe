// libFuzzer entry: bytes go through the RTF reader into a document, and what it read through
// the writer and the reader again, which must give the same text. See FuzzInput.h for how an
// input becomes the bytes read.
#include "FuzzInput.h"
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
    const QByteArray bytes = fuzzInput(data, size);
    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    if (doc.isEmpty())
        return 0; // nothing to write back
    QTextDocument again;
    if (!RtfReader::read(RtfWriter::write(&doc), &again))
        std::abort();
    if (again.toPlainText() != doc.toPlainText())
        std::abort(); // the writer lost or changed text
    return 0;
}
