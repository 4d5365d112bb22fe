#include "core/RtfParser.h"
#include "core/HexDigits.h"

#include "core/CodePage.h"
#include "core/TextFormats.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <string_view>

namespace {

constexpr size_t MaxDepth = 256;       // deeper groups are skipped whole
constexpr int MaxImageSide = 4000;     // pixels, for the displayed size of a picture
constexpr qsizetype MaxSmallText = 65536;

// Keywords the reader acts on. D marks a destination (a group that takes its own course).
#define RTF_KEYWORDS(X, D) \
    D(fonttbl) D(colortbl) D(stylesheet) D(info) D(listtable) D(listoverridetable) D(listtext) \
    D(pntext) D(pn) D(field) D(fldinst) D(fldrslt) D(pict) D(shp) D(shpinst) D(shppict) \
    D(nonshppict) D(sp) D(sn) D(sv) D(shprslt) D(shptxt) D(object) D(objdata) D(result) \
    D(header) D(headerl) D(headerr) D(headerf) D(footer) D(footerl) D(footerr) D(footerf) \
    D(footnote) D(xe) D(tc) D(txe) D(annotation) D(atnid) D(atnauthor) D(corvinaobjfile) \
    D(themedata) D(colorschememapping) D(datastore) D(latentstyles) D(pgdsctbl) D(rsidtbl) \
    D(generator) D(leveltext) D(levelnumbers) D(listname) D(pntxta) D(pntxtb) D(bkmkstart) \
    D(bkmkend) D(fldtype) D(xmlnstbl) D(mmathPr) D(falt) D(panose) D(template) D(revtbl) \
    X(f) X(fcharset) X(cpg) X(red) X(green) X(blue) X(list) X(listlevel) X(levelnfc) \
    X(levelnfcn) X(listid) X(listoverride) X(ls) \
    X(plain) X(b) X(i) X(ul) X(uld) X(uldash) X(uldashd) X(uldashdd) X(uldb) X(ulhwave) \
    X(ulldash) X(ulth) X(ulthd) X(ulthdash) X(ulthdashd) X(ulthdashdd) X(ulthldash) \
    X(ululdbwave) X(ulw) X(ulwave) X(ulnone) X(strike) X(striked) X(super) X(sub) \
    X(nosupersub) X(up) X(dn) X(corvinaup) X(fs) X(cf) X(highlight) X(cb) X(chcbpat) X(v) \
    X(pard) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(ri) X(fi) X(lin) X(rin) X(ilvl) \
    X(pnlvlblt) X(pnlvlbody) X(pnlvlcont) X(pnlvl) X(pndec) X(pnucrm) X(pnlcrm) X(pnucltr) \
    X(pnlcltr) X(pncard) X(pnord) X(pnordt) \
    X(par) X(sect) X(page) X(line) X(tab) X(cell) X(nestcell) X(row) X(nestrow) X(emdash) \
    X(endash) X(bullet) X(lquote) X(rquote) X(ldblquote) X(rdblquote) X(emspace) X(enspace) \
    X(qmspace) X(zwj) X(zwnj) X(ltrmark) X(rtlmark) X(u) X(uc) X(ansicpg) X(deff) X(ansi) \
    X(mac) X(pc) X(pca) \
    X(pngblip) X(jpegblip) X(wmetafile) X(emfblip) X(picw) X(pich) X(picwgoal) X(pichgoal) \
    X(picscalex) X(picscaley) X(shpleft) X(shptop) X(shpright) X(shpbottom)

#define RTF_ENUM(name) k_##name,
enum Kw : int { k_unknown, RTF_KEYWORDS(RTF_ENUM, RTF_ENUM) k_firstPlain };
#undef RTF_ENUM

struct KeywordInfo { Kw kw; bool destination; };

// An open-addressing table over the keywords: the lookup runs for every control word.
class KeywordTable {
public:
    KeywordTable()
    {
#define RTF_PLAIN(name) add(#name, k_##name, false);
#define RTF_DEST(name) add(#name, k_##name, true);
        RTF_KEYWORDS(RTF_PLAIN, RTF_DEST)
#undef RTF_PLAIN
#undef RTF_DEST
    }
    KeywordInfo find(std::string_view word) const
    {
        for (size_t i = hash(word);; i = (i + 1) & (Size - 1)) {
            const Slot &s = m_slots[i];
            if (s.name.empty())
                return {k_unknown, false};
            if (s.name == word)
                return s.info;
        }
    }

private:
    static constexpr size_t Size = 1024;
    struct Slot { std::string_view name; KeywordInfo info{k_unknown, false}; };
    static size_t hash(std::string_view w)
    {
        uint32_t h = 2166136261u;
        for (char c : w)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h & (Size - 1);
    }
    void add(std::string_view name, Kw kw, bool destination)
    {
        size_t i = hash(name);
        while (!m_slots[i].name.empty())
            i = (i + 1) & (Size - 1);
        m_slots[i] = {name, {kw, destination}};
    }
    Slot m_slots[Size];
};

KeywordInfo lookup(std::string_view word)
{
    static const KeywordTable table;
    return table.find(word);
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // the document's code page
    }
}

QByteArray decoderName(int cp)
{
    switch (cp) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(cp);
    }
}

// Characters that would break the document's structure or mean nothing in text.
inline bool acceptable(char16_t c)
{
    if (c < 0x20)
        return c == '\t';
    return c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && c != 0x2029 && c != 0xFFFE && c != 0xFFFF;
}

// The address of a HYPERLINK field instruction, or an empty string.
QString hyperlinkTarget(const QString &instruction)
{
    const QString s = instruction.trimmed();
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    QString url, anchor;
    qsizetype i = 9;
    bool nextIsAnchor = false, nextIsArgument = false;
    while (i < s.size()) {
        while (i < s.size() && s[i].isSpace())
            ++i;
        if (i >= s.size())
            break;
        QString token;
        bool isSwitch = false;
        if (s[i] == '"') {
            const qsizetype end = s.indexOf('"', i + 1);
            token = s.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? s.size() : end + 1;
        } else {
            const qsizetype start = i;
            while (i < s.size() && !s[i].isSpace())
                ++i;
            token = s.mid(start, i - start);
            isSwitch = token.startsWith('\\');
        }
        if (isSwitch) {
            const QChar sw = token.size() > 1 ? token[1].toLower() : QChar();
            nextIsAnchor = sw == 'l';
            nextIsArgument = sw == 'o' || sw == 't' || sw == 'm';
        } else if (nextIsAnchor) {
            anchor = token;
            nextIsAnchor = false;
        } else if (nextIsArgument) {
            nextIsArgument = false;
        } else if (url.isEmpty()) {
            url = token;
        }
    }
    if (!anchor.isEmpty())
        url += '#' + anchor;
    return url;
}

} // namespace

RtfParser::RtfParser(const QByteArray &rtf, QTextDocument *doc)
    : m_tok(rtf), m_doc(doc), m_builder(doc, &m_tables)
{
    m_stack.reserve(MaxDepth + 2);
    m_stack.emplace_back();
}

void RtfParser::run()
{
    for (;;) {
        const RtfToken t = m_tok.next();
        switch (t.type) {
        case RtfToken::End:
            flushBytes();
            m_builder.finish(m_stack.back().para);
            return;
        case RtfToken::GroupOpen:
            groupOpen();
            continue;
        case RtfToken::GroupClose:
            groupClose();
            if (m_stack.size() == 1 && m_skipDepth == 0) {
                flushBytes();
                m_builder.finish(m_stack.back().para);
                return; // the document's own group is closed
            }
            continue;
        default:
            break;
        }
        if (m_skipDepth > 0 || top().dest == Dest::Skip)
            continue;
        switch (t.type) {
        case RtfToken::Word: onWord(t); break;
        case RtfToken::Symbol: onSymbol(t.symbol); break;
        case RtfToken::Hex: onHexByte(t.hex); break;
        case RtfToken::Text: onText(t.data, t.length); break;
        case RtfToken::Binary: onBinary(t.data, t.length); break;
        default: break;
        }
    }
}

void RtfParser::groupOpen()
{
    flushBytes();
    m_ucSkip = 0;
    if (m_skipDepth > 0 || top().dest == Dest::Skip || m_stack.size() >= MaxDepth) {
        ++m_skipDepth;
        return;
    }
    const State copy = top();
    m_stack.push_back(copy);
    m_groupStart = true;
    m_ignorable = false;
}

void RtfParser::groupClose()
{
    flushBytes();
    m_ucSkip = 0;
    m_groupStart = false;
    m_ignorable = false;
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (m_stack.size() <= 1)
        return; // unbalanced: ignore the extra brace
    const State closed = top();
    m_stack.pop_back();
    State &parent = top();
    switch (closed.dest) {
    case Dest::FontTable:
        endFontEntry();
        break;
    case Dest::FieldInst:
        if (parent.dest != Dest::FieldInst)
            finishField(closed);
        break;
    case Dest::Pict:
        if (parent.dest != Dest::Pict)
            finishPicture();
        break;
    case Dest::Pn:
        if (parent.dest != Dest::Pn) {
            parent.para.pn = true;
            parent.para.pnStyle = m_pn.pnStyle;
            parent.para.pnLevel = m_pn.pnLevel;
        }
        break;
    case Dest::ListTable:
        if (parent.dest != Dest::ListTable) {
            for (const ListEntry &e : m_listEntries)
                if (e.id >= 0)
                    m_tables.lists.insert(e.id, e.nfc);
            m_listEntries.clear();
        }
        break;
    case Dest::ListOverride:
        if (parent.dest != Dest::ListOverride) {
            for (const auto &[id, ls] : m_overrideEntries)
                if (ls > 0)
                    m_tables.overrides.insert(ls, id);
            m_overrideEntries.clear();
        }
        break;
    default:
        break;
    }
}

bool RtfParser::bodyDest() const
{
    const Dest d = m_stack.back().dest;
    return d == Dest::Normal || d == Dest::Shape || d == Dest::ShapeValue;
}

void RtfParser::onWord(const RtfToken &t)
{
    flushBytes();
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const KeywordInfo info = lookup(t.word);
    const bool ignorable = m_groupStart && m_ignorable;
    m_groupStart = false;
    m_ignorable = false;
    if (ignorable && !info.destination) {
        top().dest = Dest::Skip;
        return;
    }
    const Kw kw = info.kw;
    const Dest dest = top().dest;
    switch (dest) {
    case Dest::FontTable:
    case Dest::ColorTable:
    case Dest::ListTable:
    case Dest::ListOverride:
        if (info.destination)
            top().dest = Dest::Skip;
        else
            tableWord(kw, t);
        return;
    case Dest::Pn:
        if (info.destination)
            top().dest = Dest::Skip;
        else
            pnWord(kw, t);
        return;
    case Dest::Pict:
        if (kw == k_corvinaobjfile)
            top().dest = Dest::ObjectFile;
        else if (info.destination)
            top().dest = Dest::Skip;
        else
            pictWord(kw, t);
        return;
    default:
        break;
    }
    if (info.destination) {
        destinationWord(kw, t);
        return;
    }
    if (dest == Dest::Shape) {
        const int v = qBound(-10000000, t.param, 10000000);
        switch (kw) {
        case k_shpleft: m_shapeLeft = v; break;
        case k_shptop: m_shapeTop = v; break;
        case k_shpright: m_shapeWidth = v - m_shapeLeft; break;
        case k_shpbottom: m_shapeHeight = v - m_shapeTop; break;
        default: break;
        }
        return;
    }
    if (characterWord(kw, t) || paragraphWord(kw, t))
        return;

    const bool text = dest == Dest::Normal || dest == Dest::ListText;
    switch (kw) {
    case k_par:
    case k_row:
    case k_nestrow:
        if (text)
            m_builder.paragraphEnd(top().para);
        break;
    case k_sect:
    case k_page:
        if (dest == Dest::Normal)
            m_builder.softParagraphEnd(top().para);
        break;
    case k_line: outputChar(0x2028); break;
    case k_tab:
    case k_cell:
    case k_nestcell: outputChar('\t'); break;
    case k_emdash: outputChar(0x2014); break;
    case k_endash: outputChar(0x2013); break;
    case k_bullet: outputChar(0x2022); break;
    case k_lquote: outputChar(0x2018); break;
    case k_rquote: outputChar(0x2019); break;
    case k_ldblquote: outputChar(0x201C); break;
    case k_rdblquote: outputChar(0x201D); break;
    case k_emspace: outputChar(0x2003); break;
    case k_enspace: outputChar(0x2002); break;
    case k_qmspace: outputChar(0x2005); break;
    case k_zwj: outputChar(0x200D); break;
    case k_zwnj: outputChar(0x200C); break;
    case k_ltrmark: outputChar(0x200E); break;
    case k_rtlmark: outputChar(0x200F); break;
    case k_u: {
        int v = t.param;
        if (v < 0)
            v += 65536;
        const char16_t c = (v >= 0 && v <= 0xFFFF) ? char16_t(v) : char16_t(0xFFFD);
        if (acceptable(c))
            outputChar(c);
        m_ucSkip = top().uc;
        break;
    }
    case k_uc: top().uc = qint8(qBound(0, t.param, 16)); break;
    case k_ansicpg:
        if (t.param > 0)
            m_ansiCodePage = t.param;
        break;
    case k_ansi: m_ansiCodePage = 1252; break;
    case k_mac: m_ansiCodePage = 10000; break;
    case k_pc: m_ansiCodePage = 437; break;
    case k_pca: m_ansiCodePage = 850; break;
    case k_deff: m_tables.defaultFont = t.param; break;
    default: break;
    }
}

bool RtfParser::destinationWord(int kw, const RtfToken &)
{
    State &s = top();
    const bool body = bodyDest();
    switch (kw) {
    case k_fonttbl:
        s.dest = Dest::FontTable;
        m_fontId = -1;
        m_fontName.clear();
        break;
    case k_colortbl:
        s.dest = Dest::ColorTable;
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
        break;
    case k_listtable: s.dest = Dest::ListTable; break;
    case k_listoverridetable: s.dest = Dest::ListOverride; break;
    case k_listtext:
    case k_pntext: s.dest = s.dest == Dest::Normal ? Dest::ListText : Dest::Skip; break;
    case k_pn:
        s.dest = Dest::Pn;
        m_pn = RtfParaState();
        break;
    case k_field:
        if (m_fields.size() < 1000000) {
            m_fields.push_back({});
            s.field = int(m_fields.size()) - 1;
        }
        break;
    case k_fldinst: s.dest = s.field >= 0 && body ? Dest::FieldInst : Dest::Skip; break;
    case k_fldrslt:
        if (s.dest == Dest::FieldInst)
            break;
        s.dest = body ? Dest::Normal : s.dest;
        if (s.field >= 0 && m_fields[s.field].link >= 0)
            s.chr.link = m_fields[s.field].link;
        break;
    case k_pict:
        if (!body || (s.dest != Dest::Normal && m_shapeHasPicture)) {
            s.dest = Dest::Skip;
        } else {
            const bool inShape = s.dest != Dest::Normal;
            s.dest = Dest::Pict;
            m_pict = Picture();
            m_pict.inShape = inShape;
            m_pict.objectFile = m_objectFile;
            m_objectFile.clear();
        }
        break;
    case k_shp:
        if (body) {
            s.dest = Dest::Shape;
            m_shapeHasPicture = false;
            m_shapeWidth = m_shapeHeight = m_shapeLeft = m_shapeTop = 0;
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_shpinst:
        if (!body)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::Normal) {
            s.dest = Dest::Shape;
            m_shapeHasPicture = false;
        }
        break;
    case k_shppict:
    case k_object:
    case k_result:
        if (!body)
            s.dest = Dest::Skip;
        break;
    case k_sp:
        if (s.dest != Dest::Shape)
            s.dest = Dest::Skip;
        break;
    case k_sn:
        if (s.dest == Dest::Shape) {
            s.dest = Dest::ShapeName;
            m_shapeProperty.clear();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_sv:
        s.dest = (s.dest == Dest::Shape && !m_shapeHasPicture && m_shapeProperty == QLatin1String("pib"))
                     ? Dest::ShapeValue
                     : Dest::Skip;
        break;
    case k_shprslt:
        s.dest = (s.dest == Dest::Shape && !m_shapeHasPicture) ? Dest::Normal : Dest::Skip;
        break;
    case k_corvinaobjfile:
        // Outside a picture: names the embedded object of the picture that follows.
        s.dest = body ? Dest::ObjectFile : Dest::Skip;
        m_objectFile.clear();
        break;
    default:
        s.dest = Dest::Skip;
        break;
    }
    return true;
}

bool RtfParser::characterWord(int kw, const RtfToken &t)
{
    RtfCharState &c = top().chr;
    const bool on = !t.hasParam || t.param != 0;
    switch (kw) {
    case k_plain: {
        const int link = c.link;
        c = RtfCharState();
        c.link = link;
        break;
    }
    case k_b: c.bold = on; break;
    case k_i: c.italic = on; break;
    case k_ul: case k_uld: case k_uldash: case k_uldashd: case k_uldashdd: case k_uldb:
    case k_ulhwave: case k_ulldash: case k_ulth: case k_ulthd: case k_ulthdash:
    case k_ulthdashd: case k_ulthdashdd: case k_ulthldash: case k_ululdbwave: case k_ulw:
    case k_ulwave:
        c.underline = on;
        break;
    case k_ulnone: c.underline = false; break;
    case k_strike: case k_striked: c.strike = on; break;
    case k_super: c.vertical = 1; break;
    case k_sub: c.vertical = 2; break;
    case k_nosupersub: c.vertical = 0; break;
    case k_up: c.offsetTwips = qBound(-3276, t.hasParam ? t.param : 6, 3276) * 10; break;
    case k_dn: c.offsetTwips = -qBound(-3276, t.hasParam ? t.param : 6, 3276) * 10; break;
    case k_corvinaup: c.offsetTwips = qBound(-32767, t.param, 32767); break;
    case k_f: c.font = t.param; break;
    case k_fs: c.halfPoints = t.hasParam ? qBound(2, t.param, 3276) : 24; break;
    case k_cf: c.foreground = t.param; break;
    case k_highlight: c.background = t.param > 0 ? t.param : -1; break;
    case k_cb: case k_chcbpat: c.background = t.param; break;
    case k_v: c.hidden = on; break;
    default: return false;
    }
    return true;
}

bool RtfParser::paragraphWord(int kw, const RtfToken &t)
{
    RtfParaState &p = top().para;
    switch (kw) {
    case k_pard: p = RtfParaState(); break;
    case k_ql: p.align = 0; break;
    case k_qr: p.align = 1; break;
    case k_qc: p.align = 2; break;
    case k_qj: case k_qd: p.align = 3; break;
    case k_li: case k_lin: p.left = t.param; break;
    case k_ri: case k_rin: p.right = t.param; break;
    case k_fi: p.first = t.param; break;
    case k_ls: p.ls = t.param; break;
    case k_ilvl: p.level = qBound(0, t.param, 8); break;
    default: return false;
    }
    return true;
}

void RtfParser::tableWord(int kw, const RtfToken &t)
{
    switch (top().dest) {
    case Dest::FontTable:
        if (kw == k_f) {
            endFontEntry();
            m_fontId = t.param;
            m_fontCodePage = 0;
        } else if (kw == k_fcharset) {
            m_fontCodePage = codePageOfCharset(t.param);
        } else if (kw == k_cpg && t.param > 0) {
            m_fontCodePage = t.param;
        } else if (kw == k_u) {
            int v = t.param < 0 ? t.param + 65536 : t.param;
            if (v > 0 && v <= 0xFFFF && acceptable(char16_t(v)))
                outputChar(char16_t(v));
            m_ucSkip = top().uc;
        } else if (kw == k_uc) {
            top().uc = qint8(qBound(0, t.param, 16));
        }
        break;
    case Dest::ColorTable: {
        const int v = qBound(0, t.param, 255);
        if (kw == k_red)
            m_red = v, m_colourSet = true;
        else if (kw == k_green)
            m_green = v, m_colourSet = true;
        else if (kw == k_blue)
            m_blue = v, m_colourSet = true;
        break;
    }
    case Dest::ListTable:
        if (m_listEntries.size() > 100000)
            break;
        if (kw == k_list)
            m_listEntries.push_back({});
        else if (m_listEntries.empty())
            break;
        else if (kw == k_listlevel && m_listEntries.back().nfc.size() < 9)
            m_listEntries.back().nfc.append(0);
        else if ((kw == k_levelnfc || kw == k_levelnfcn) && !m_listEntries.back().nfc.isEmpty())
            m_listEntries.back().nfc.last() = t.param;
        else if (kw == k_listid)
            m_listEntries.back().id = t.param;
        break;
    case Dest::ListOverride:
        if (m_overrideEntries.size() > 100000)
            break;
        if (kw == k_listoverride)
            m_overrideEntries.emplace_back(-1, -1);
        else if (m_overrideEntries.empty())
            break;
        else if (kw == k_listid)
            m_overrideEntries.back().first = t.param;
        else if (kw == k_ls)
            m_overrideEntries.back().second = t.param;
        break;
    default:
        break;
    }
}

void RtfParser::pnWord(int kw, const RtfToken &t)
{
    switch (kw) {
    case k_pnlvlblt: m_pn.pnStyle = QTextListFormat::ListDisc; break;
    case k_pnlvlbody:
        if (m_pn.pnStyle == 0)
            m_pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pnlvlcont: m_pn.pnStyle = 0; break;
    case k_pnlvl:
        m_pn.pnLevel = qBound(0, t.param - 1, 8);
        if (m_pn.pnStyle == 0)
            m_pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pndec: case k_pncard: case k_pnord: case k_pnordt:
        m_pn.pnStyle = QTextListFormat::ListDecimal;
        break;
    case k_pnucrm: m_pn.pnStyle = QTextListFormat::ListUpperRoman; break;
    case k_pnlcrm: m_pn.pnStyle = QTextListFormat::ListLowerRoman; break;
    case k_pnucltr: m_pn.pnStyle = QTextListFormat::ListUpperAlpha; break;
    case k_pnlcltr: m_pn.pnStyle = QTextListFormat::ListLowerAlpha; break;
    default: break;
    }
}

void RtfParser::pictWord(int kw, const RtfToken &t)
{
    const int v = qBound(0, t.param, 1000000);
    switch (kw) {
    case k_pngblip: m_pict.kind = Picture::Png; break;
    case k_jpegblip: m_pict.kind = Picture::Jpeg; break;
    case k_wmetafile: m_pict.kind = Picture::Wmf; break;
    case k_emfblip: m_pict.kind = Picture::Emf; break;
    case k_picw: m_pict.picw = v; break;
    case k_pich: m_pict.pich = v; break;
    case k_picwgoal: m_pict.goalw = v; break;
    case k_pichgoal: m_pict.goalh = v; break;
    case k_picscalex: m_pict.scalex = qBound(1, t.param, 10000); break;
    case k_picscaley: m_pict.scaley = qBound(1, t.param, 10000); break;
    default: break;
    }
}

void RtfParser::onSymbol(char c)
{
    flushBytes();
    if (c == '*') {
        m_ignorable = m_groupStart;
        return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    m_groupStart = false;
    switch (c) {
    case '\\': case '{': case '}': outputChar(char16_t(c)); break;
    case '~': outputChar(0x00A0); break;
    case '-': outputChar(0x00AD); break;
    case '_': outputChar(0x2011); break;
    default: break;
    }
}

void RtfParser::onText(const char *p, qsizetype n)
{
    if (m_ucSkip > 0) {
        const qsizetype k = qMin<qsizetype>(n, m_ucSkip);
        p += k;
        n -= k;
        m_ucSkip -= int(k);
    }
    if (n <= 0)
        return;
    m_groupStart = false;
    const Dest dest = top().dest;
    if (dest == Dest::Pict) {
        Picture &pic = m_pict;
        for (qsizetype i = 0; i < n; ++i) {
            const int d = hexDigitValue(p[i]);
            if (d < 0)
                continue;
            if (pic.nibble < 0) {
                pic.nibble = d;
            } else {
                pic.data.append(char(pic.nibble * 16 + d));
                pic.nibble = -1;
            }
        }
        return;
    }
    if (dest != Dest::Normal && dest != Dest::ListText && dest != Dest::FieldInst
        && dest != Dest::FontTable && dest != Dest::ColorTable && dest != Dest::ShapeName
        && dest != Dest::ObjectFile)
        return;
    if (m_buffer.size() < n)
        m_buffer.resize(n);
    QChar *d = m_buffer.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if (b >= 0x20 && b < 0x80) {
            if (!m_bytes.isEmpty())
                flushBytes();
            d[k++] = QChar(b);
        } else if (b == '\t') {
            if (!m_bytes.isEmpty())
                flushBytes();
            d[k++] = QChar('\t');
        } else if (b >= 0x80) {
            if (k) {
                output(d, k);
                k = 0;
            }
            onHexByte(b);
        }
    }
    if (k)
        output(d, k);
}

void RtfParser::onHexByte(unsigned char b)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    m_groupStart = false;
    const int cp = currentCodePage();
    if (cp == 1252) {
        if (!m_bytes.isEmpty())
            flushBytes();
        const QChar c = CodePage::toUnicode(b);
        if (acceptable(c.unicode()))
            output(&c, 1);
        return;
    }
    if (!m_bytes.isEmpty() && (cp != m_bytesCodePage || m_bytes.size() > 65536))
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(char(b));
}

void RtfParser::onBinary(const char *p, qsizetype n)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (top().dest == Dest::Pict) {
        m_pict.data.append(p, n);
        m_pict.nibble = -1;
    }
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QStringDecoder *dec = decoderFor(m_bytesCodePage);
    QString s = dec ? dec->decode(m_bytes) : CodePage::decode1252(m_bytes);
    m_bytes.clear();
    qsizetype k = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (acceptable(s[i].unicode()))
            s[k++] = s[i];
    output(s.constData(), k);
}

int RtfParser::currentCodePage() const
{
    int cp = 0;
    if (m_stack.back().dest == Dest::FontTable) {
        cp = m_fontCodePage;
    } else {
        const int id = m_stack.back().chr.font >= 0 ? m_stack.back().chr.font : m_tables.defaultFont;
        const auto it = m_tables.fonts.constFind(id);
        if (it != m_tables.fonts.constEnd())
            cp = it->codePage;
    }
    return cp > 0 ? cp : (m_ansiCodePage > 0 ? m_ansiCodePage : 1252);
}

QStringDecoder *RtfParser::decoderFor(int cp)
{
    if (cp == 1252 || cp <= 0)
        return nullptr;
    auto it = m_decoders.find(cp);
    if (it == m_decoders.end()) {
        auto dec = std::make_unique<QStringDecoder>(decoderName(cp).constData(),
                                                    QStringDecoder::Flag::Stateless);
        if (!dec->isValid())
            dec.reset();
        it = m_decoders.emplace(cp, std::move(dec)).first;
    }
    return it->second.get();
}

void RtfParser::output(const QChar *chars, qsizetype n)
{
    if (n <= 0)
        return;
    State &s = top();
    switch (s.dest) {
    case Dest::Normal:
        if (!s.chr.hidden)
            m_builder.text(chars, n, s.chr, s.para);
        break;
    case Dest::ListText:
        if (!s.chr.hidden)
            m_builder.listText(chars, n, s.chr);
        break;
    case Dest::FieldInst:
        if (s.field >= 0 && m_fields[s.field].instruction.size() < MaxSmallText)
            m_fields[s.field].instruction.append(chars, n);
        break;
    case Dest::FontTable:
        for (qsizetype i = 0; i < n; ++i) {
            if (chars[i] == ';')
                endFontEntry();
            else if (m_fontName.size() < 256)
                m_fontName += chars[i];
        }
        break;
    case Dest::ColorTable:
        for (qsizetype i = 0; i < n; ++i) {
            if (chars[i] != ';' || m_tables.colours.size() > 100000)
                continue;
            m_tables.colours.append(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colourSet = false;
            m_red = m_green = m_blue = 0;
        }
        break;
    case Dest::ShapeName:
        if (m_shapeProperty.size() < 64)
            m_shapeProperty.append(chars, qMin<qsizetype>(n, 64));
        break;
    case Dest::ObjectFile: {
        QString &target = m_stack.size() >= 2 && m_stack[m_stack.size() - 2].dest == Dest::Pict
                              ? m_pict.objectFile
                              : m_objectFile;
        if (target.size() < 4096)
            target.append(chars, n);
        break;
    }
    default:
        break;
    }
}

void RtfParser::endFontEntry()
{
    if (m_fontId >= 0 && (!m_fontName.trimmed().isEmpty() || !m_tables.fonts.contains(m_fontId))
        && m_tables.fonts.size() < 100000)
        m_tables.fonts.insert(m_fontId, {m_fontName.trimmed(), m_fontCodePage});
    m_fontName.clear();
    m_fontId = -1;
}

void RtfParser::finishField(const State &closed)
{
    if (closed.field < 0)
        return;
    Field &f = m_fields[closed.field];
    const QString target = hyperlinkTarget(f.instruction);
    f.instruction.clear();
    if (!target.isEmpty() && m_tables.links.size() < 1000000) {
        f.link = int(m_tables.links.size());
        m_tables.links.append(target);
    }
}

void RtfParser::finishPicture()
{
    Picture p = std::move(m_pict);
    m_pict = Picture();
    if (p.inShape)
        m_shapeHasPicture = true;

    QString name;
    QSize natural;
    if (p.kind != Picture::Wmf && p.kind != Picture::Emf && !p.data.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(p.data, QCryptographicHash::Sha1).toHex().left(24);
        const auto known = m_imageNames.constFind(digest);
        if (known != m_imageNames.constEnd()) {
            name = *known;
        } else {
            QImage img;
            if (img.loadFromData(p.data) && !img.isNull()) {
                name = QStringLiteral("corvina-rtf-image:") + QString::fromLatin1(digest);
                m_doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
                m_imageNames.insert(digest, name);
            }
        }
        if (!name.isEmpty())
            natural = m_doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
    }

    // Display size: the goal in twips, else the shape's frame, else the natural size.
    double w = 0, h = 0;
    if (p.goalw > 0 && p.goalh > 0) {
        w = TextFormats::twipsToDoc(p.goalw);
        h = TextFormats::twipsToDoc(p.goalh);
    } else if (p.inShape && m_shapeWidth > 0 && m_shapeHeight > 0) {
        w = TextFormats::twipsToDoc(m_shapeWidth);
        h = TextFormats::twipsToDoc(m_shapeHeight);
    } else if (!name.isEmpty()) {
        w = natural.width();
        h = natural.height();
    } else if (p.kind == Picture::Wmf || p.kind == Picture::Emf) {
        w = p.picw * 96.0 / 2540.0; // metafile extents are in 0.01 mm
        h = p.pich * 96.0 / 2540.0;
    } else {
        w = p.picw;
        h = p.pich;
    }
    w = w * p.scalex / 100.0;
    h = h * p.scaley / 100.0;
    if (w < 1 || h < 1)
        w = h = 32;
    w = qMin<double>(w, MaxImageSide);
    h = qMin<double>(h, MaxImageSide);

    if (name.isEmpty()) {
        // A box the size of what could not be shown (metafiles, damaged data).
        const int iw = qMax(1, qRound(w)), ih = qMax(1, qRound(h));
        name = QStringLiteral("corvina-rtf-placeholder:%1x%2").arg(iw).arg(ih);
        if (!m_doc->resource(QTextDocument::ImageResource, QUrl(name)).isValid()) {
            QImage box(iw, ih, QImage::Format_RGB32);
            box.fill(QColor(0xE0, 0xE0, 0xE0));
            for (int x = 0; x < iw; ++x) {
                box.setPixel(x, 0, 0xFF808080);
                box.setPixel(x, ih - 1, 0xFF808080);
            }
            for (int y = 0; y < ih; ++y) {
                box.setPixel(0, y, 0xFF808080);
                box.setPixel(iw - 1, y, 0xFF808080);
            }
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), box);
        }
    }

    QTextImageFormat fmt;
    fmt.setName(name);
    fmt.setWidth(w);
    fmt.setHeight(h);
    if (!p.objectFile.isEmpty())
        fmt.setProperty(TextFormats::ObjectFileProperty, p.objectFile);
    m_builder.image(fmt, top().para);
}
