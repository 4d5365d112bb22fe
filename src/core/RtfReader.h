#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF into a document, replacing its content. Never throws, crashes or hangs on bad
// input: what cannot be read is skipped and the rest kept.
class RtfReader {
public:
    // True when the bytes begin with "{\rtf" (after optional white space).
    static bool looksLikeRtf(const QByteArray &bytes);
    // Fills `doc`; returns false (with `error`) only when nothing could be read at all.
    static bool read(const QByteArray &rtf, QTextDocument *doc, QString *error = nullptr);
};
