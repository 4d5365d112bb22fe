#include "core/HtmlPage.h"

#include <QRegularExpression>

namespace HtmlPage {

namespace {

// Browsers look for the declaration this far into the page.
constexpr qsizetype PrescanLength = 1024;

// Every break becomes CR LF; the last one is dropped.
QString editorText(QStringView text)
{
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        out += u"\r\n";
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
    }
    return out;
}

QString withReferences(QStringView text, TextEncoding::Kind kind)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype rest = TextEncoding::firstUnencodable(text.sliced(i), kind);
        if (rest < 0) {
            out += text.sliced(i);
            break;
        }
        out += text.sliced(i, rest);
        i += rest;
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (text.at(i).isSurrogate()) {
            code = 0xFFFD;
        }
        ++i;
        out += QStringLiteral("&#%1;").arg(uint(code));
    }
    return out;
}

} // namespace

QString templateText(bool renewed)
{
    const QString title = renewed ? "<TITLE>Web Page</TITLE>" : "<TITLE> Web Page </TITLE>";
    return "<HTML>\r\n\r\n<HEAD>\r\n" + title + "\r\n</HEAD>\r\n\r\n<BODY>\r\n\r\n</BODY>\r\n\r\n</HTML>\r\n";
}

FileFormat newPageForm()
{
    FileFormat f = FileFormat::plainText();
    f.lineBreak = FileFormat::LineBreak::CrLf;
    return f;
}

std::optional<TextEncoding::Kind> declaredEncoding(QStringView text)
{
    // Both `<meta charset="x">` and `<meta http-equiv=... content="text/html; charset=x">`.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(text.left(PrescanLength));
    if (!m.hasMatch())
        return std::nullopt;
    return TextEncoding::fromLabel(m.capturedView(1));
}

QString fromFile(const QByteArray &bytes, FileFormat *form)
{
    TextEncoding::Decoded d = TextEncoding::decode(bytes);
    if (!d.bom) {
        // The declaration is ASCII in every encoding the program reads without a mark.
        const auto declared = declaredEncoding(QString::fromLatin1(bytes.left(PrescanLength)));
        bool ok = false;
        if (declared && *declared != d.kind) {
            QString text = TextEncoding::decodeAs(bytes, *declared, &ok);
            if (ok)
                d = {std::move(text), *declared, false, {}};
        }
    }
    if (form)
        *form = FileFormat::ofText(d.text, d.kind, d.bom);
    return editorText(d.text);
}

FileFormat saveForm(QStringView text, const FileFormat &kept)
{
    FileFormat f = kept;
    if (f.byteOrderMark)
        return f;
    if (const auto declared = declaredEncoding(text))
        f.encoding = *declared;
    return f;
}

std::optional<QByteArray> toFile(const QString &text, const FileFormat &form, bool references, qsizetype *badIndex)
{
    QString page = text + QLatin1String("\r\n");
    if (form.lineBreak != FileFormat::LineBreak::CrLf)
        page.replace(QLatin1String("\r\n"), QLatin1String(form.lineBreakBytes()));
    if (references)
        page = withReferences(page, form.encoding);
    auto bytes = TextEncoding::encode(page, form.encoding, form.byteOrderMark, badIndex);
    // The index is into the caller's text, whose breaks are CR LF.
    if (!bytes && badIndex && form.lineBreak != FileFormat::LineBreak::CrLf)
        *badIndex = TextEncoding::firstUnencodable(text, form.encoding);
    return bytes;
}

QByteArray toFile(const QString &text) { return *toFile(text, newPageForm(), true); }

} // namespace HtmlPage
