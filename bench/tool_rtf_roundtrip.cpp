// rtf_roundtrip IN OUT: reads an RTF file into the rich-text control's document with the
// program's own reader and writes it back with its own writer, timing each half.
#include "document/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rtf_roundtrip IN OUT\n");
        return 2;
    }
    RichTextBox box;
    QElapsedTimer timer;
    timer.start();
    if (!box.LoadFile(QString::fromLocal8Bit(argv[1]), RichTextBox::RtfType)) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(box.lastError()));
        return 1;
    }
    const qint64 readMs = timer.restart();
    if (!box.SaveFile(QString::fromLocal8Bit(argv[2]), RichTextBox::RtfType)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(box.lastError()));
        return 1;
    }
    const qint64 writeMs = timer.elapsed();
    std::printf("read  %lld ms (%d paragraphs, %d characters)\nwrite %lld ms\n",
                static_cast<long long>(readMs), box.document()->blockCount(),
                box.document()->characterCount(), static_cast<long long>(writeMs));
    return 0;
}
