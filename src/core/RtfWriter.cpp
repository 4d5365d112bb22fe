#include "core/RtfWriter.h"

#include <QTextDocument>

// First cut: plain paragraphs. Replaced by the full writer.
QByteArray RtfWriter::write(const QTextDocument *doc)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    const QString text = doc->toPlainText();
    for (QChar c : text) {
        if (c == '\n') out += "\\par\n";
        else if (c == '\\' || c == '{' || c == '}') { out += '\\'; out += char(c.unicode()); }
        else if (c.unicode() < 128) out += char(c.unicode());
        else out += "\\u" + QByteArray::number(qint16(c.unicode())) + "\\'3f";
    }
    out += "}";
    return out;
}
