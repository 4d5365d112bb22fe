#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF into a document, replacing its content. Never throws, crashes or hangs on bad
// input: what cannot be read is skipped and the rest kept.
class RtfReader {
public:
    // True when a file's bytes are RTF: they begin with "{\rtf" exactly (a text that begins so
    // only after blanks or a byte-order mark is plain text).
    static bool looksLikeRtf(const QByteArray &bytes);
    // Fills `doc` from RTF, which may follow blanks or a byte-order mark; returns false (with
    // `error`) only when nothing could be read at all.
    static bool read(const QByteArray &rtf, QTextDocument *doc, QString *error = nullptr);
};
