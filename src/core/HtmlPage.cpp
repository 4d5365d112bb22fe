#include "core/HtmlPage.h"
#include "core/CodePage.h"

namespace HtmlPage {

QString templateText(bool renewed)
{
    const QString title = renewed ? "<TITLE>Web Page</TITLE>" : "<TITLE> Web Page </TITLE>";
    return "<HTML>\r\n\r\n<HEAD>\r\n" + title + "\r\n</HEAD>\r\n\r\n<BODY>\r\n\r\n</BODY>\r\n\r\n</HTML>\r\n";
}

QString fromFile(const QByteArray &bytes)
{
    QString text = CodePage::decodeTextFile(bytes);
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\r'))
        text.chop(1);
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != '\r') {
            out += c;
            continue;
        }
        out += "\r\n";
        if (i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
    }
    return out;
}

QByteArray toFile(const QString &text) { return (text + "\r\n").toUtf8(); }

} // namespace HtmlPage
