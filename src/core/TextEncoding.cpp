#include "core/TextEncoding.h"

#include "core/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextEncoding {

namespace {

// A byte-order mark inside the text is a character of it and stays; ours is handled apart.
constexpr auto Flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

struct Mark {
    Kind kind;
    const char *bytes;
};
const Mark Marks[] = {{Kind::Utf8, "\xEF\xBB\xBF"}, {Kind::Utf16Le, "\xFF\xFE"}, {Kind::Utf16Be, "\xFE\xFF"}};

QStringConverter::Encoding unicodeEncoding(Kind kind)
{
    switch (kind) {
    case Kind::Utf16Le: return QStringConverter::Utf16LE;
    case Kind::Utf16Be: return QStringConverter::Utf16BE;
    case Kind::Utf8:
    case Kind::Windows1252: break;
    }
    return QStringConverter::Utf8;
}

// Whether `text` breaks lines in more than one way (LF, CR LF, CR).
bool mixesLineBreaks(QStringView text)
{
    unsigned seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            seen |= 1;
        else if (text[i] != u'\r')
            continue;
        else if (i + 1 < text.size() && text[i + 1] == u'\n')
            seen |= 2, ++i;
        else
            seen |= 4;
    }
    return (seen & (seen - 1)) != 0;
}

} // namespace

const QList<Choice> &choices()
{
    static const QList<Choice> list = {
        {Kind::Utf8, false, QStringLiteral("UTF-8")},
        {Kind::Utf8, true, QStringLiteral("UTF-8 with BOM")},
        {Kind::Utf16Le, true, QStringLiteral("UTF-16 LE")},
        {Kind::Utf16Be, true, QStringLiteral("UTF-16 BE")},
        {Kind::Windows1252, false, QStringLiteral("Windows-1252")},
    };
    return list;
}

qsizetype choiceIndex(Kind kind, bool bom)
{
    const QList<Choice> &list = choices();
    for (qsizetype i = 0; i < list.size(); ++i)
        // Only UTF-8 is offered both with and without the mark.
        if (list[i].kind == kind && (list[i].bom == bom || kind != Kind::Utf8))
            return i;
    return 0;
}

QString name(Kind kind, bool bom) { return choices().at(choiceIndex(kind, bom)).name; }

QByteArray byteOrderMark(Kind kind)
{
    for (const Mark &m : Marks)
        if (m.kind == kind)
            return m.bytes;
    return {};
}

QString decodeAs(QByteArrayView bytes, Kind kind, bool *ok)
{
    if (kind == Kind::Windows1252) {
        if (ok)
            *ok = true;
        return CodePage::decode1252(bytes);
    }
    QStringDecoder dec(unicodeEncoding(kind), Flags);
    QString text = dec.decode(bytes);
    // The decoder reads a last odd byte as U+FFFD without calling it an error.
    if (ok)
        *ok = !dec.hasError() && (kind == Kind::Utf8 || bytes.size() % 2 == 0);
    return text;
}

Decoded decode(const QByteArray &bytes)
{
    for (const Mark &m : Marks) {
        const QByteArrayView mark(m.bytes);
        if (!bytes.startsWith(mark))
            continue;
        bool ok = false;
        QString text = decodeAs(QByteArrayView(bytes).sliced(mark.size()), m.kind, &ok);
        if (ok)
            return {std::move(text), m.kind, true, {}};
        // Bytes the marked encoding cannot read (invalid UTF-8, a UTF-16 file of odd length)
        // would turn into U+FFFD and be lost on saving; read them the way that keeps them all.
        if (m.kind == Kind::Utf8)
            break;
        // A UTF-16 file cut one byte short: the text before the odd byte, which stays apart.
        if (bytes.size() % 2 != 0) {
            const QByteArrayView whole = QByteArrayView(bytes).sliced(mark.size(), bytes.size() - mark.size() - 1);
            QString even = decodeAs(whole, m.kind, &ok);
            if (ok)
                return {std::move(even), m.kind, true, bytes.right(1)};
        }
        // UTF-16 read byte by byte has a NUL between CR and LF; mixed breaks would all be
        // written alike, which loses more than the one odd byte does.
        QString bytewise = CodePage::decode1252(bytes);
        if (!mixesLineBreaks(bytewise))
            return {std::move(bytewise), Kind::Windows1252, false, {}};
        return {std::move(text), m.kind, true, {}};
    }
    bool ok = false;
    QString text = decodeAs(bytes, Kind::Utf8, &ok);
    if (ok)
        return {std::move(text), Kind::Utf8, false, {}};
    return {CodePage::decode1252(bytes), Kind::Windows1252, false, {}};
}

qsizetype firstUnencodable(QStringView text, Kind kind)
{
    const QChar *d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c.isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            if (kind == Kind::Windows1252)
                return i;
            ++i;
            continue;
        }
        // UTF-16 writes a lone surrogate back as it was read.
        if (c.isSurrogate() && (kind == Kind::Utf8 || kind == Kind::Windows1252))
            return i;
        if (kind == Kind::Windows1252 && c.unicode() >= 0x80 && !CodePage::fromUnicode(c))
            return i;
    }
    return -1;
}

std::optional<QByteArray> encode(QStringView text, Kind kind, bool bom, qsizetype *badIndex)
{
    const qsizetype bad = firstUnencodable(text, kind);
    if (bad >= 0) {
        if (badIndex)
            *badIndex = bad;
        return std::nullopt;
    }
    QByteArray out;
    if (kind == Kind::Windows1252) {
        out = *CodePage::encode1252(text.toString());
    } else {
        QStringEncoder enc(unicodeEncoding(kind), Flags);
        out = enc.encode(text);
    }
    if (bom || kind == Kind::Utf16Le || kind == Kind::Utf16Be)
        out.prepend(byteOrderMark(kind));
    return out;
}

std::optional<Kind> fromLabel(QStringView label)
{
    static const struct {
        const char *label;
        Kind kind;
    } Labels[] = {
        {"utf-8", Kind::Utf8},           {"utf8", Kind::Utf8},
        {"unicode-1-1-utf-8", Kind::Utf8}, {"windows-1252", Kind::Windows1252},
        {"cp1252", Kind::Windows1252},   {"x-cp1252", Kind::Windows1252},
        {"iso-8859-1", Kind::Windows1252}, {"iso8859-1", Kind::Windows1252},
        {"iso_8859-1", Kind::Windows1252}, {"iso88591", Kind::Windows1252},
        {"latin1", Kind::Windows1252},   {"l1", Kind::Windows1252},
        {"cp819", Kind::Windows1252},    {"ibm819", Kind::Windows1252},
        {"iso-ir-100", Kind::Windows1252}, {"csisolatin1", Kind::Windows1252},
        {"us-ascii", Kind::Windows1252}, {"ascii", Kind::Windows1252},
        {"ansi_x3.4-1968", Kind::Windows1252},
    };
    const QString key = label.trimmed().toString().toLower();
    for (const auto &l : Labels)
        if (key == QLatin1String(l.label))
            return l.kind;
    return std::nullopt;
}

} // namespace TextEncoding
