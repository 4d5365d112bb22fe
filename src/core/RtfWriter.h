#pragma once
#include <QByteArray>

class QTextDocument;

// Writes a document as RTF that other word processors read back with its formatting.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument *doc);
};
