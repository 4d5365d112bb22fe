#include "core/RtfWriter.h"

#include "core/CodePage.h"
#include "core/RtfUnderlines.h"
#include "core/RtfPartWriter.h"
#include "core/RtfParts.h"
#include "core/RtfPictureWriter.h"
#include "core/RtfTableWriter.h"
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
constexpr int BulletList = 1;        // \listid of the bulleted lists

class Writer {
public:
    explicit Writer(const QTextDocument *doc) : m_doc(doc) {}
    QByteArray run();

private:
    void block(const QTextBlock &b);
    void paragraphExtras(const QString &text, const QTextBlockFormat &bf);
    void pageBreak(const QTextBlock &b, const QTextBlockFormat &bf);
    static QByteArray sectionPage(const QTextBlockFormat &bf);
    void bookmarks(const QStringList &names);
    void link(const QString &target);
    QByteArray styleSheet() const;
    QByteArray infoAndPage() const;
    void listPrefix(const QTextBlock &b, QTextList *list, int &left, int &first);
    void text(QStringView s);
    void run(const QByteArray &prefix, QStringView s); // one run of text in its own group
    void picture(const QTextImageFormat &fmt);
    void objectFile(const QTextImageFormat &fmt);
    struct FormatInfo {
        bool known = false;
        bool image = false;
        bool part = false; // a note's anchor or label, a comment range (RtfParts)
        QByteArray prefix; // \f \fs \b ... of a text run
        QString link;      // anchor address, empty when none
        QStringList bookmarks; // anchor names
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
    QList<int> m_lsListId;                    // \listid of \ls 1, 2, ...
    QHash<const QTextList *, int> m_listIndex; // every list -> its \ls
    // The \ls of a numbered list, by \levelnfc, indent and the number its next item takes:
    // a list that goes on from another one (ListStartProperty) shares its \ls.
    std::map<std::tuple<int, int, int>, int> m_listGoesOn;
    bool m_bullets = false;
    QStringList m_openBookmarks;
    bool m_headings[10] = {};                   // heading levels used
    QByteArray m_firstSection;                  // the first section's page words
    QHash<const QTextList *, int> m_abiListId;      // every list -> AbiWord's list id
    std::vector<std::pair<int, int>> m_openAbiLists; // indent and id of the lists above, outermost first
    RtfPictureWriter m_pictureWriter{m_doc};
    // Paragraphs in table cells: words after \pard, and the word that ends them.
    QByteArray m_paraPrefix;
    QByteArray m_paraEnd = "\\par\n";
    RtfTableWriter m_tables{&m_out,
                            [this](const QTextBlock &b, const QByteArray &prefix, const QByteArray &end) {
                                m_paraPrefix = prefix;
                                m_paraEnd = end;
                                block(b);
                                m_paraPrefix.clear();
                                m_paraEnd = "\\par\n";
                            },
                            [this](const QColor &c) { return colourIndex(c); }};
    RtfPartWriter m_parts{m_doc, &m_out, [this](const QTextBlock &b) { block(b); }};
};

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
    m_tables.frame(m_doc->rootFrame());
    bookmarks({});
    m_parts.finish();
    QByteArray result = header();
    const QByteArray pageParts = m_parts.pageParts();
    result.reserve(result.size() + pageParts.size() + m_out.size() + 4);
    result += pageParts;
    result += m_out;
    result += "}\n";
    return result;
}

void Writer::block(const QTextBlock &b)
{
    if (m_parts.skipsBlock(b))
        return; // the notes area: written inside its notes
    const QTextBlockFormat bf = b.blockFormat();
    pageBreak(b, bf);
    m_out += "\\pard\\plain";
    m_out += m_paraPrefix;
    m_delimit = true;
    const Qt::Alignment a = bf.alignment();
    if (a & Qt::AlignHCenter)
        word("\\qc");
    else if (a & Qt::AlignRight)
        word("\\qr");
    else if (a & Qt::AlignJustify)
        word("\\qj");
    if (bf.hasProperty(RtfParts::FrameWordsProperty)) // a frame paragraph's place, as read
        word(bf.property(RtfParts::FrameWordsProperty).toByteArray().constData());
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
    const QString blockText = b.text();
    paragraphExtras(blockText, bf);

    QString link; // the address of the open HYPERLINK field
    const int blockStart = b.position();
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const FormatInfo &info = formatInfo(frag);
        if ((info.part || m_parts.watching())
            && m_parts.fragment(frag.charFormat(), QStringView(blockText).mid(frag.position() - blockStart, frag.length()),
                                [&](QStringView typed) {
                                    m_out += '{';
                                    m_out += info.prefix;
                                    m_delimit = true;
                                    text(typed);
                                    m_out += '}';
                                })) {
            m_delimit = false;
            continue;
        }
        if (info.link != link) {
            if (!link.isEmpty())
                m_out += "}}";
            link = info.link;
            if (!link.isEmpty())
                this->link(link);
        }
        if (info.bookmarks != m_openBookmarks)
            bookmarks(info.bookmarks);
        const QStringView fragText = QStringView(blockText).mid(frag.position() - blockStart, frag.length());
        if (info.image) {
            // Only the object character is the picture; text that took its format is text.
            const QTextImageFormat img = frag.charFormat().toImageFormat();
            qsizetype from = 0;
            for (qsizetype i = 0; i <= fragText.size(); ++i) {
                if (i < fragText.size() && fragText[i] != QChar::ObjectReplacementCharacter)
                    continue;
                if (i > from)
                    run(info.prefix, fragText.mid(from, i - from));
                if (i < fragText.size())
                    picture(img);
                from = i + 1;
            }
            continue;
        }
        run(info.prefix, fragText);
    }
    if (!link.isEmpty())
        m_out += "}}";
    if (!m_openBookmarks.isEmpty()) {
        // Bookmarks that go on into the next paragraph stay open.
        QStringList next;
        const QTextBlock after = b.next();
        if (after.isValid() && after.begin() != after.end() && after.begin().fragment().isValid())
            next = after.begin().fragment().charFormat().anchorNames();
        QStringList keep;
        for (const QString &name : std::as_const(m_openBookmarks))
            if (next.contains(name))
                keep.append(name);
        bookmarks(keep);
    }
    m_out += m_paraEnd;
    m_delimit = false;
}

// The field instruction in a group of its own and the result in one: the form every reader
// takes (pandoc drops a link whose instruction is bare text).
void Writer::link(const QString &target)
{
    m_out += "{\\field{\\*\\fldinst{ HYPERLINK ";
    m_delimit = false;
    QString address = target;
    if (address.startsWith('#')) {
        m_out += "\\\\l ";
        address.remove(0, 1);
    }
    address.replace('"', QLatin1String("%22"));
    m_out += '"';
    text(address);
    m_out += "\" }}{\\fldrslt ";
    m_delimit = false;
}

// Ends the open bookmarks that `names` does not hold and starts its new ones.
void Writer::bookmarks(const QStringList &names)
{
    for (const QString &name : std::as_const(m_openBookmarks)) {
        if (names.contains(name))
            continue;
        m_out += "{\\*\\bkmkend ";
        m_delimit = false;
        text(name);
        m_out += '}';
    }
    for (const QString &name : names) {
        if (m_openBookmarks.contains(name))
            continue;
        m_out += "{\\*\\bkmkstart ";
        m_delimit = false;
        text(name);
        m_out += '}';
    }
    m_openBookmarks = names;
    m_delimit = false;
}

// A page break before the paragraph as \page between paragraphs (AbiWord does not take
// \pagebb); a section start as \sect with the new section's page. The first section's page
// goes into the header.
void Writer::pageBreak(const QTextBlock &b, const QTextBlockFormat &bf)
{
    if (b == m_doc->begin()) {
        m_firstSection = sectionPage(bf);
        return;
    }
    const bool breaks = bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    if (bf.boolProperty(TextFormats::SectionStartProperty)) {
        m_out += "\\sect\\sectd";
        if (!breaks)
            m_out += "\\sbknone";
        m_out += sectionPage(bf);
        m_out += '\n';
    } else if (breaks) {
        m_out += "\\page\n";
    }
}

QByteArray Writer::sectionPage(const QTextBlockFormat &bf)
{
    QByteArray out;
    if (bf.boolProperty(TextFormats::SectionLandscapeProperty))
        out += "\\lndscpsxn";
    if (const int w = bf.intProperty(TextFormats::SectionPageWidthProperty); w > 0)
        out += "\\pgwsxn" + QByteArray::number(w);
    if (const int h = bf.intProperty(TextFormats::SectionPageHeightProperty); h > 0)
        out += "\\pghsxn" + QByteArray::number(h);
    return out;
}

// Direction, spacing, tab stops and heading level of a paragraph.
void Writer::paragraphExtras(const QString &text, const QTextBlockFormat &bf)
{
    // Without a direction of its own the paragraph goes the way Corvina shows it: by its text.
    const Qt::LayoutDirection dir = bf.layoutDirection();
    if (dir == Qt::RightToLeft || (dir == Qt::LayoutDirectionAuto && text.isRightToLeft()))
        word("\\rtlpar");
    else if (dir == Qt::LeftToRight)
        word("\\ltrpar");
    if (const int before = TextFormats::docToTwips(bf.topMargin()))
        word("\\sb", before);
    if (const int after = TextFormats::docToTwips(bf.bottomMargin()))
        word("\\sa", after);
    switch (bf.hasProperty(QTextFormat::LineHeightType) ? bf.lineHeightType() : QTextBlockFormat::SingleHeight) {
    case QTextBlockFormat::ProportionalHeight:
        if (bf.lineHeight() > 0 && qRound(bf.lineHeight()) != 100) {
            word("\\sl", qRound(bf.lineHeight() * 240.0 / 100.0));
            word("\\slmult", 1);
        }
        break;
    case QTextBlockFormat::FixedHeight:
        word("\\sl", -TextFormats::docToTwips(bf.lineHeight()));
        word("\\slmult", 0);
        break;
    case QTextBlockFormat::MinimumHeight:
        word("\\sl", TextFormats::docToTwips(bf.lineHeight()));
        word("\\slmult", 0);
        break;
    default:
        break;
    }
    const QList<QTextOption::Tab> tabs = bf.hasProperty(QTextFormat::TabPositions) ? bf.tabPositions()
                                                                                   : QList<QTextOption::Tab>();
    const QString leaders = tabs.isEmpty() ? QString() : bf.stringProperty(TextFormats::TabLeadersProperty);
    // Stops without a leader go first: AbiWord carries a leader on to the stops after it.
    QList<int> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < tabs.size(); ++i)
            if ((i < leaders.size() && leaders[i] != ' ') == (pass == 1))
                order.append(i);
    for (int i : std::as_const(order)) {
        const QTextOption::Tab &t = tabs[i];
        switch (t.type) {
        case QTextOption::RightTab: word("\\tqr"); break;
        case QTextOption::CenterTab: word("\\tqc"); break;
        case QTextOption::DelimiterTab: word("\\tqdec"); break;
        default: break;
        }
        switch (i < leaders.size() ? leaders[i].unicode() : u' ') {
        case u'.': word("\\tldot"); break;
        case u'-': word("\\tlhyph"); break;
        case u'_': word("\\tlul"); break;
        case u't': word("\\tlth"); break;
        case u'=': word("\\tleq"); break;
        default: break;
        }
        word("\\tx", TextFormats::docToTwips(t.position));
    }
    const int level = bf.headingLevel();
    if (level >= 1 && level <= 9) {
        m_headings[level] = true;
        word("\\s", level);
        word("\\outlinelevel", level - 1);
    }
}

void Writer::listPrefix(const QTextBlock &b, QTextList *list, int &left, int &first)
{
    const QTextListFormat lf = list->format();
    const int nfc = nfcOf(lf.style());
    const int start = lf.hasProperty(TextFormats::ListStartProperty)
                          ? lf.intProperty(TextFormats::ListStartProperty) : 1;
    // Each list its own \ls, so that two lists side by side stay two lists; a numbered list
    // that goes on from an earlier one shares its \ls.
    auto it = m_listIndex.find(list);
    if (it == m_listIndex.end()) {
        if (nfc == 23) {
            m_bullets = true;
            m_lsListId.append(BulletList);
            it = m_listIndex.insert(list, int(m_lsListId.size()));
        } else {
            const auto before = m_listGoesOn.find({nfc, lf.indent(), start});
            if (start > 1 && before != m_listGoesOn.end()) {
                it = m_listIndex.insert(list, before->second);
            } else {
                m_numberedNfc.append(nfc);
                m_lsListId.append(int(m_numberedNfc.size()) + 1);
                it = m_listIndex.insert(list, int(m_lsListId.size()));
            }
            m_listGoesOn[{nfc, lf.indent(), start + int(list->count())}] = *it;
        }
    }
    const int ls = *it;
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

void Writer::run(const QByteArray &prefix, QStringView s)
{
    m_out += '{';
    m_out += prefix;
    m_delimit = true;
    text(s);
    m_out += '}';
    m_delimit = false;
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
                // Always a space after a control word: pandoc drops the word before
                // punctuation ("\\fs24,").
                if (delimit)
                    *out++ = ' ';
                *out++ = char(c);
                delimit = false;
            } else if (c != 0 && c != '\n' && c != '\r') {
                // A control character is text too; as a byte it comes back as it went.
                *out++ = '\\';
                *out++ = '\'';
                *out++ = hex[c >> 4];
                *out++ = hex[c & 15];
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
    const QByteArray body = m_pictureWriter.body(fmt);
    if (body.isEmpty())
        return;
    m_out += "{\\pict";
    objectFile(fmt);
    m_out += body;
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
        info.bookmarks = f.anchorNames();
        info.part = RtfParts::isPartFormat(f);
        // A picture's format holds text's too, for text that took it over.
        info.prefix = charPrefix(RtfParts::forWriting(info.image ? TextFormats::textFormatOf(f) : f));
        if (f.boolProperty(RtfParts::HiddenTextProperty))
            info.prefix += "\\v";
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
    if (const QByteArray ul = RtfUnderlines::wordFor(f); !ul.isEmpty())
        p += "\\" + ul;
    if (f.fontCapitalization() == QFont::SmallCaps)
        p += "\\scaps";
    else if (f.fontCapitalization() == QFont::AllUppercase)
        p += "\\caps";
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
        for (int i = 0; i < m_lsListId.size(); ++i)
            h += "{\\listoverride\\listid" + QByteArray::number(m_lsListId[i]) + "\\listoverridecount0\\ls"
                 + QByteArray::number(i + 1) + "}";
        h += "}\n";
    }
    h += styleSheet();
    h += "{\\*\\generator Corvina;}\n";
    h += infoAndPage();
    return h;
}

// Heading styles under the names LibreOffice, AbiWord and Word give them, so that they read
// the paragraphs as headings.
QByteArray Writer::styleSheet() const
{
    QByteArray h = "{\\stylesheet{\\s0 Normal;}";
    for (int level = 1; level <= 9; ++level)
        if (m_headings[level])
            h += "{\\s" + QByteArray::number(level) + "\\outlinelevel" + QByteArray::number(level - 1)
                 + "\\sbasedon0\\snext0 heading " + QByteArray::number(level) + ";}";
    return h + "}\n";
}

QByteArray Writer::infoAndPage() const
{
    Writer names(m_doc); // escapes the texts the way text is escaped
    QByteArray h;
    const QString title = m_doc->metaInformation(QTextDocument::DocumentTitle);
    const QString author = m_doc->property(TextFormats::DocumentAuthorProperty).toString();
    if (!title.isEmpty() || !author.isEmpty()) {
        h += "{\\info";
        for (const auto &[word, value] : {std::pair{"title", title}, std::pair{"author", author}}) {
            if (value.isEmpty())
                continue;
            names.m_out.clear();
            names.m_delimit = false;
            names.text(value);
            h += "{\\" + QByteArray(word) + ' ' + names.m_out + '}';
        }
        h += "}\n";
    }
    const QList<int> page = m_doc->property(TextFormats::DocumentPageProperty).value<QList<int>>();
    if (page.size() >= 7) {
        static const char *const words[] = {"\\paperw", "\\paperh", "\\margl", "\\margr", "\\margt", "\\margb"};
        for (int i = 0; i < 6; ++i)
            if (page[i] > 0)
                h += words[i] + QByteArray::number(page[i]);
        if (page[6])
            h += "\\landscape";
        h += '\n';
    }
    if (!m_firstSection.isEmpty())
        h += "\\sectd" + m_firstSection + '\n';
    return h;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc)
{
    if (!doc)
        return QByteArray();
    return Writer(doc).run();
}
