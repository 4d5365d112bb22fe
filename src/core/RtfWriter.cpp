#include "core/RtfWriter.h"

#include "core/CodePage.h"
#include "core/TextFormats.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>
#include <cstring>
#include <map>
#include <tuple>

namespace {

constexpr int ListIndentTwips = 360; // counted in \li and \fi of a list item, see the reader
constexpr int BulletList = 1;        // \ls of all bulleted paragraphs

class Writer {
public:
    explicit Writer(const QTextDocument *doc) : m_doc(doc) {}
    QByteArray run();

private:
    void block(const QTextBlock &b);
    void listPrefix(const QTextBlock &b, QTextList *list, int &left, int &first);
    void text(QStringView s);
    void picture(const QTextImageFormat &fmt);
    void objectFile(const QTextImageFormat &fmt);
    struct FormatInfo {
        bool known = false;
        bool image = false;
        QByteArray prefix; // \f \fs \b ... of a text run
        QString link;      // anchor address, empty when none
    };
    const FormatInfo &formatInfo(const QTextFragment &frag);
    QByteArray charPrefix(const QTextCharFormat &f);
    int fontIndex(const QString &family);
    int colourIndex(const QColor &c);
    void word(const char *w) { m_out += w; m_delimit = true; }
    void word(const char *w, int n)
    {
        m_out += w;
        m_out += QByteArray::number(n);
        m_delimit = true;
    }
    QByteArray header() const;

    const QTextDocument *m_doc;
    QByteArray m_out;
    bool m_delimit = false; // the last thing written was a control word
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colours;
    QHash<QRgb, int> m_colourIndex;
    std::vector<FormatInfo> m_formats; // by the document's format index
    QList<int> m_numberedNfc;                 // \levelnfc of numbered list 2, 3, ...
    QHash<const QTextList *, int> m_listIndex; // numbered lists -> \ls
    // The \ls of a numbered list, by \levelnfc, indent and the number its next item takes:
    // a list that goes on from another one (ListStartProperty) shares its \ls.
    std::map<std::tuple<int, int, int>, int> m_listGoesOn;
    bool m_bullets = false;
    QHash<const QTextList *, int> m_abiListId;      // every list -> AbiWord's list id
    std::vector<std::pair<int, int>> m_openAbiLists; // indent and id of the lists above, outermost first
    struct Picture { QSize size; QByteArray hex; };
    QHash<QString, Picture> m_pictures;        // resource name -> PNG data as hex
};

// Bytes as hex, 64 bytes to a line, each line after a line break.
void appendHexLines(QByteArray &out, const QByteArray &bytes)
{
    const QByteArray hex = bytes.toHex();
    out.reserve(out.size() + hex.size() + hex.size() / 128 + 2);
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += '\n';
        out += QByteArrayView(hex).sliced(i, qMin<qsizetype>(128, hex.size() - i));
    }
}

int nfcOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return 23;
    default: return 0;
    }
}

// Numbering words of the old paragraph numbering for a \levelnfc.
const char *pnStyleOf(int nfc)
{
    switch (nfc) {
    case 1: return "\\pnucrm";
    case 2: return "\\pnlcrm";
    case 3: return "\\pnucltr";
    case 4: return "\\pnlcltr";
    default: return "\\pndec";
    }
}

// AbiWord's names for its list kinds.
const char *abiStyleOf(int nfc)
{
    switch (nfc) {
    case 1: return "Upper Roman List";
    case 2: return "Lower Roman List";
    case 3: return "Upper Case List";
    case 4: return "Lower Case List";
    case 23: return "Bullet List";
    default: return "Numbered List";
    }
}

QByteArray Writer::run()
{
    m_out.reserve(qsizetype(m_doc->characterCount()) * 4 + 65536);
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        block(b);
    QByteArray result = header();
    result.reserve(result.size() + m_out.size() + 4);
    result += m_out;
    result += "}\n";
    return result;
}

void Writer::block(const QTextBlock &b)
{
    const QTextBlockFormat bf = b.blockFormat();
    m_out += "\\pard\\plain";
    m_delimit = true;
    const Qt::Alignment a = bf.alignment();
    if (a & Qt::AlignHCenter)
        word("\\qc");
    else if (a & Qt::AlignRight)
        word("\\qr");
    else if (a & Qt::AlignJustify)
        word("\\qj");
    int left = TextFormats::docToTwips(bf.leftMargin());
    int first = TextFormats::docToTwips(bf.textIndent());
    const int right = TextFormats::docToTwips(bf.rightMargin());
    if (QTextList *list = b.textList())
        listPrefix(b, list, left, first);
    else
        m_openAbiLists.clear();
    if (left)
        word("\\li", left);
    if (right)
        word("\\ri", right);
    if (first)
        word("\\fi", first);

    QString link; // the address of the open HYPERLINK field
    const QString blockText = b.text();
    const int blockStart = b.position();
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const FormatInfo &info = formatInfo(frag);
        if (info.link != link) {
            if (!link.isEmpty())
                m_out += "}}";
            link = info.link;
            if (!link.isEmpty()) {
                m_out += "{\\field{\\*\\fldinst HYPERLINK \"";
                m_delimit = false;
                QString target = link;
                target.replace('"', QLatin1String("%22"));
                text(target);
                m_out += "\"}{\\fldrslt ";
                m_delimit = false;
            }
        }
        if (info.image) {
            const QTextImageFormat img = frag.charFormat().toImageFormat();
            for (int i = 0; i < frag.length(); ++i)
                picture(img);
            continue;
        }
        m_out += '{';
        m_out += info.prefix;
        m_delimit = true;
        text(QStringView(blockText).mid(frag.position() - blockStart, frag.length()));
        m_out += '}';
        m_delimit = false;
    }
    if (!link.isEmpty())
        m_out += "}}";
    m_out += "\\par\n";
    m_delimit = false;
}

void Writer::listPrefix(const QTextBlock &b, QTextList *list, int &left, int &first)
{
    const QTextListFormat lf = list->format();
    const int nfc = nfcOf(lf.style());
    const int start = lf.hasProperty(TextFormats::ListStartProperty)
                          ? lf.intProperty(TextFormats::ListStartProperty) : 1;
    int ls = BulletList;
    if (nfc == 23) {
        m_bullets = true;
    } else {
        auto it = m_listIndex.find(list);
        if (it == m_listIndex.end()) {
            const auto before = m_listGoesOn.find({nfc, lf.indent(), start});
            if (start > 1 && before != m_listGoesOn.end()) {
                it = m_listIndex.insert(list, before->second);
            } else {
                m_numberedNfc.append(nfc);
                it = m_listIndex.insert(list, int(m_numberedNfc.size()) + 1);
            }
            m_listGoesOn[{nfc, lf.indent(), start + int(list->count())}] = *it;
        }
        ls = *it;
    }
    // The marker for readers that do not know list tables; list-aware readers drop it.
    m_out += "{\\listtext\\pard\\plain ";
    m_delimit = false;
    if (nfc == 23)
        m_out += "\\u8226\\'95";
    else
        text(TextFormats::listItemText(list, b));
    m_out += "\\tab}";
    // The same list in the older paragraph numbering, for readers from before list tables.
    m_out += "{\\*\\pn";
    if (nfc == 23) {
        m_out += "\\pnlvlblt\\pnindent360\\pnhang{\\pntxtb\\u8226\\'95}}";
    } else {
        m_out += "\\pnlvlbody";
        m_out += pnStyleOf(nfc);
        m_out += "\\pnstart1\\pnindent360\\pnhang{\\pntxta .}}";
    }
    // AbiWord reads list membership only from its own group: from \ls alone it makes items of
    // level 0, which it does not show as list items.
    const int level = qBound(1, lf.indent(), 9);
    int &abiId = m_abiListId[list];
    if (!abiId)
        abiId = int(m_abiListId.size());
    while (!m_openAbiLists.empty() && m_openAbiLists.back().first >= level)
        m_openAbiLists.pop_back();
    const int parent = m_openAbiLists.empty() ? 0 : m_openAbiLists.back().second;
    m_openAbiLists.emplace_back(level, abiId);
    m_out += "{\\*\\abilist\\abilistid" + QByteArray::number(abiId) + "\\abilistparentid"
             + QByteArray::number(parent) + "\\abilistlevel" + QByteArray::number(level)
             + (nfc == 23 ? "\\abistartat0{\\abilistdecimal NULL}{\\abilistdelim %L}"
                          : "\\abistartat1{\\abilistdecimal .}{\\abilistdelim %L.}")
             + "{\\abiliststyle " + abiStyleOf(nfc) + "}}";
    m_delimit = false;
    word("\\ls", ls);
    word("\\ilvl", level - 1);
    left += ListIndentTwips;
    first -= ListIndentTwips;
}

void Writer::text(QStringView s)
{
    static const char hex[] = "0123456789abcdef";
    // Worst case per UTF-16 unit: "\u-12345\'3f" = 12 bytes, plus one delimiting space.
    const qsizetype old = m_out.size();
    m_out.resize(old + s.size() * 13 + 1);
    char *out = m_out.data() + old;
    auto number = [&out](int n) {
        char buf[12];
        int k = 0;
        const bool negative = n < 0;
        unsigned v = negative ? unsigned(-n) : unsigned(n);
        do {
            buf[k++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            *out++ = '-';
        while (k)
            *out++ = buf[--k];
    };
    bool delimit = m_delimit;
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}') {
                *out++ = '\\';
                *out++ = char(c);
                delimit = false;
            } else if (c == '\t') {
                memcpy(out, "\\tab", 4);
                out += 4;
                delimit = true;
            } else if (c >= 0x20) {
                const bool letterLike = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                                        || (c >= '0' && c <= '9') || c == ' ' || c == '-';
                if (delimit && letterLike)
                    *out++ = ' ';
                *out++ = char(c);
                delimit = false;
            }
            continue;
        }
        if (c == 0x2028) {
            memcpy(out, "\\line", 5);
            out += 5;
            delimit = true;
            continue;
        }
        if (c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1)
            continue;
        const auto b = CodePage::fromUnicode(qc);
        if (b && *b >= 0x80) {
            *out++ = '\\';
            *out++ = '\'';
            *out++ = hex[*b >> 4];
            *out++ = hex[*b & 15];
        } else {
            *out++ = '\\';
            *out++ = 'u';
            number(int(qint16(c)));
            memcpy(out, "\\'3f", 4);
            out += 4;
        }
        delimit = false;
    }
    m_delimit = delimit;
    m_out.truncate(out - m_out.constData());
}

void Writer::objectFile(const QTextImageFormat &fmt)
{
    const QString object = fmt.stringProperty(TextFormats::ObjectFileProperty);
    if (object.isEmpty())
        return;
    m_out += "{\\*\\corvinaobjfile ";
    m_delimit = false;
    text(object);
    m_out += '}';
}

void Writer::picture(const QTextImageFormat &fmt)
{
    if (fmt.hasProperty(TextFormats::RtfPictureWordsProperty)) {
        // A picture the reader could not show goes back as it came.
        m_out += "{\\pict";
        objectFile(fmt);
        m_out += fmt.property(TextFormats::RtfPictureWordsProperty).toByteArray();
        appendHexLines(m_out, fmt.property(TextFormats::RtfPictureDataProperty).toByteArray());
        m_out += '}';
        m_delimit = false;
        return;
    }
    const QString name = fmt.name();
    auto cached = m_pictures.constFind(name);
    if (cached == m_pictures.constEnd()) {
        const QVariant v = m_doc->resource(QTextDocument::ImageResource, QUrl(name));
        QImage image;
        if (v.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(v.toByteArray());
        else
            image = v.value<QImage>();
        Picture pic;
        if (!image.isNull()) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            image.save(&buf, "PNG");
            pic.size = image.size();
            appendHexLines(pic.hex, png);
        }
        cached = m_pictures.insert(name, pic);
    }
    const Picture &pic = *cached;
    if (pic.hex.isEmpty())
        return; // nothing to show: the picture's data is gone
    const double w = fmt.width() > 0 ? fmt.width() : pic.size.width();
    const double h = fmt.height() > 0 ? fmt.height() : pic.size.height();
    m_out += "{\\pict";
    objectFile(fmt);
    m_out += "\\pngblip\\picw" + QByteArray::number(pic.size.width()) + "\\pich"
             + QByteArray::number(pic.size.height()) + "\\picwgoal"
             + QByteArray::number(TextFormats::docToTwips(w)) + "\\pichgoal"
             + QByteArray::number(TextFormats::docToTwips(h));
    m_out += pic.hex;
    m_out += '}';
    m_delimit = false;
}

const Writer::FormatInfo &Writer::formatInfo(const QTextFragment &frag)
{
    const int index = qMax(0, frag.charFormatIndex());
    if (size_t(index) >= m_formats.size())
        m_formats.resize(index + 1);
    FormatInfo &info = m_formats[index];
    if (!info.known) {
        const QTextCharFormat f = frag.charFormat();
        info.known = true;
        info.image = f.isImageFormat();
        info.link = f.isAnchor() ? f.anchorHref() : QString();
        if (!info.image)
            info.prefix = charPrefix(f);
    }
    return info;
}

QByteArray Writer::charPrefix(const QTextCharFormat &f)
{
    const QFont base = m_doc->defaultFont();
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? base.family() : families.first();
    double size = f.fontPointSize();
    if (size <= 0)
        size = base.pointSizeF() > 0 ? base.pointSizeF() : 12.0;
    QByteArray p = "\\f" + QByteArray::number(fontIndex(family)) + "\\fs"
                   + QByteArray::number(qMax(2, qRound(size * 2)));
    if (f.fontWeight() >= QFont::Bold)
        p += "\\b";
    if (f.fontItalic())
        p += "\\i";
    if (f.fontUnderline())
        p += "\\ul";
    if (f.fontStrikeOut())
        p += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    if (const int offset = TextFormats::charOffset(f)) {
        const int half = qRound(offset / 10.0);
        if (half > 0)
            p += "\\up" + QByteArray::number(half);
        else if (half < 0)
            p += "\\dn" + QByteArray::number(-half);
        // Half points cannot hold every twip; this word keeps the exact value for us.
        if (half * 10 != offset)
            p += "\\corvinaup" + QByteArray::number(offset);
    }
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        const QByteArray n = QByteArray::number(colourIndex(f.background().color()));
        p += "\\highlight" + n + "\\chcbpat" + n;
    }
    return p;
}

int Writer::fontIndex(const QString &family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.constEnd())
        return *it;
    m_fonts.append(family);
    return m_fontIndex[family] = int(m_fonts.size()) - 1;
}

int Writer::colourIndex(const QColor &c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    const auto it = m_colourIndex.constFind(rgb);
    if (it != m_colourIndex.constEnd())
        return *it;
    m_colours.append(QColor::fromRgb(rgb));
    return m_colourIndex[rgb] = int(m_colours.size()); // entry 0 is "auto"
}

QByteArray Writer::header() const
{
    Writer names(m_doc); // escapes font names the way text is escaped
    QByteArray h = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    QStringList fonts = m_fonts;
    if (fonts.isEmpty())
        fonts.append(m_doc->defaultFont().family());
    for (int i = 0; i < fonts.size(); ++i) {
        names.m_out.clear();
        names.m_delimit = false;
        names.text(fonts[i]);
        h += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + names.m_out + ";}";
    }
    h += "}\n{\\colortbl;";
    for (const QColor &c : m_colours)
        h += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
             + "\\blue" + QByteArray::number(c.blue()) + ";";
    h += "}\n";
    if (m_bullets || !m_numberedNfc.isEmpty()) {
        auto levels = [](int nfc) {
            QByteArray l;
            for (int i = 0; i < 9; ++i) {
                l += "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn"
                     + QByteArray::number(nfc) + "\\leveljc0\\levelstartat1\\levelfollow0";
                if (nfc == 23)
                    l += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
                else
                    l += "{\\leveltext\\'02\\'0" + QByteArray::number(i) + ".;}{\\levelnumbers\\'01;}";
                l += "\\fi-360\\li" + QByteArray::number(720 + 360 * i) + "}";
            }
            return l;
        };
        h += "{\\*\\listtable\n";
        h += "{\\list\\listtemplateid1" + levels(23) + "\\listid1}\n";
        for (int i = 0; i < m_numberedNfc.size(); ++i) {
            const QByteArray id = QByteArray::number(i + 2);
            h += "{\\list\\listtemplateid" + id + levels(m_numberedNfc[i]) + "\\listid" + id + "}\n";
        }
        h += "}\n{\\*\\listoverridetable";
        for (int i = 0; i <= m_numberedNfc.size(); ++i) {
            const QByteArray id = QByteArray::number(i + 1);
            h += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        h += "}\n";
    }
    h += "{\\*\\generator Corvina;}\n";
    return h;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc)
{
    if (!doc)
        return QByteArray();
    return Writer(doc).run();
}
