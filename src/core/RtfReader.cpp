#include "core/RtfReader.h"

#include <QTextDocument>

// First cut: keeps the text between control words. Replaced by the full reader.
bool RtfReader::looksLikeRtf(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc, QString *)
{
    QString text;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') { ++depth; continue; }
        if (c == '}') { --depth; continue; }
        if (c == '\\') {
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (word == "par") text += '\n';
            i = j - 1;
            continue;
        }
        if (c != '\r' && c != '\n' && depth == 1) text += QChar(c);
    }
    doc->setPlainText(text);
    return true;
}
