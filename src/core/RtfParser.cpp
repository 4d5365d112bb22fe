#include "core/RtfParser.h"

#include "core/CodePage.h"
#include "core/RtfKeywords.h"
#include "core/RtfProperties.h"

using enum RtfKeywords::Kw;

namespace {

constexpr size_t MaxDepth = 256; // deeper groups are skipped whole

inline bool acceptable(char16_t c) { return RtfTextDecoder::acceptable(c); }

} // namespace

RtfParser::RtfParser(const QByteArray &rtf, QTextDocument *doc)
    : m_tok(rtf), m_builder(doc, &m_tables), m_tableReader(&m_tables), m_pictures(doc)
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
        m_tableReader.endFontEntry();
        break;
    case Dest::FieldInst:
        if (parent.dest != Dest::FieldInst)
            m_fields.finish(closed.field, m_tables.links);
        break;
    case Dest::Pict:
        if (parent.dest != Dest::Pict)
            m_builder.image(m_pictures.finish(), top().para);
        break;
    case Dest::Pn:
        if (parent.dest != Dest::Pn) {
            parent.para.pn = true;
            parent.para.pnStyle = m_pn.pnStyle;
            parent.para.pnLevel = m_pn.pnLevel;
        }
        break;
    case Dest::ListTable:
        if (parent.dest != Dest::ListTable)
            m_tableReader.endListTable();
        break;
    case Dest::ListOverride:
        if (parent.dest != Dest::ListOverride)
            m_tableReader.endOverrideTable();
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
    const RtfKeywords::Info info = RtfKeywords::lookup(t.word);
    const bool ignorable = m_groupStart && m_ignorable;
    m_groupStart = false;
    m_ignorable = false;
    if (ignorable && !info.destination) {
        top().dest = Dest::Skip;
        return;
    }
    const int kw = info.kw;
    if (tableOrPictureWord(kw, info.destination, t))
        return;
    if (info.destination) {
        destinationWord(kw);
        return;
    }
    State &s = top();
    if (s.dest == Dest::Shape) {
        m_pictures.shapeWord(kw, t);
        return;
    }
    if (RtfProperties::characterWord(kw, t, s.chr) || RtfProperties::paragraphWord(kw, t, s.para))
        return;
    textWord(kw, t);
}

// Words inside the header tables, {\pn} and {\pict}: groups of their own words only.
bool RtfParser::tableOrPictureWord(int kw, bool destination, const RtfToken &t)
{
    State &s = top();
    switch (s.dest) {
    case Dest::FontTable:
    case Dest::ColorTable:
    case Dest::ListTable:
    case Dest::ListOverride:
        if (destination)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::FontTable && kw == k_u) {
            const int v = t.param < 0 ? t.param + 65536 : t.param;
            if (v > 0 && v <= 0xFFFF && acceptable(char16_t(v)))
                outputChar(char16_t(v));
            m_ucSkip = top().uc;
        } else if (s.dest == Dest::FontTable && kw == k_uc)
            s.uc = qint8(qBound(0, t.param, 16));
        else if (s.dest == Dest::FontTable)
            m_tableReader.fontWord(kw, t);
        else if (s.dest == Dest::ColorTable)
            m_tableReader.colourWord(kw, t);
        else if (s.dest == Dest::ListTable)
            m_tableReader.listWord(kw, t);
        else
            m_tableReader.overrideWord(kw, t);
        return true;
    case Dest::Pn:
        if (destination)
            s.dest = Dest::Skip;
        else
            RtfProperties::pnWord(kw, t, m_pn);
        return true;
    case Dest::Pict:
        if (kw == k_corvinaobjfile)
            s.dest = Dest::ObjectFile;
        else if (destination)
            s.dest = Dest::Skip;
        else
            m_pictures.pictWord(kw, t);
        return true;
    default:
        return false;
    }
}

void RtfParser::textWord(int kw, const RtfToken &t)
{
    const Dest dest = top().dest;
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

void RtfParser::destinationWord(int kw)
{
    State &s = top();
    const bool body = bodyDest();
    switch (kw) {
    case k_fonttbl:
        s.dest = Dest::FontTable;
        m_tableReader.startFontTable();
        break;
    case k_colortbl:
        s.dest = Dest::ColorTable;
        m_tableReader.startColourTable();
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
        if (const int field = m_fields.open(); field >= 0)
            s.field = field;
        break;
    case k_fldinst: s.dest = s.field >= 0 && body ? Dest::FieldInst : Dest::Skip; break;
    case k_fldrslt:
        if (s.dest == Dest::FieldInst)
            break;
        s.dest = body ? Dest::Normal : s.dest;
        if (s.field >= 0 && m_fields.link(s.field) >= 0)
            s.chr.link = m_fields.link(s.field);
        break;
    case k_pict:
        if (!body || (s.dest != Dest::Normal && m_pictures.shapeHasPicture())) {
            s.dest = Dest::Skip;
        } else {
            const bool inShape = s.dest != Dest::Normal;
            s.dest = Dest::Pict;
            m_pictures.startPicture(inShape);
        }
        break;
    case k_shp:
        if (body) {
            s.dest = Dest::Shape;
            m_pictures.startShape();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_shpinst:
        if (!body)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::Normal) {
            s.dest = Dest::Shape;
            m_pictures.startShapeInstance();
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
            m_pictures.startShapeName();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_sv:
        s.dest = (s.dest == Dest::Shape && !m_pictures.shapeHasPicture() && m_pictures.propertyIsPicture())
                     ? Dest::ShapeValue
                     : Dest::Skip;
        break;
    case k_shprslt:
        s.dest = (s.dest == Dest::Shape && !m_pictures.shapeHasPicture()) ? Dest::Normal : Dest::Skip;
        break;
    case k_corvinaobjfile:
        // Outside a picture: names the embedded object of the picture that follows.
        s.dest = body ? Dest::ObjectFile : Dest::Skip;
        m_pictures.startObjectFile();
        break;
    default:
        s.dest = Dest::Skip;
        break;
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
        m_pictures.hexText(p, n);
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
            flushBytes();
            d[k++] = QChar(b);
        } else if (b == '\t') {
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
        flushBytes();
        const QChar c = CodePage::toUnicode(b);
        if (acceptable(c.unicode()))
            output(&c, 1);
        return;
    }
    if (m_decoder.mustFlushFor(cp))
        flushPending();
    m_decoder.append(b, cp);
}

void RtfParser::onBinary(const char *p, qsizetype n)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (top().dest == Dest::Pict)
        m_pictures.binary(p, n);
}

void RtfParser::flushPending()
{
    const QString s = m_decoder.take();
    output(s.constData(), s.size());
}

int RtfParser::currentCodePage() const
{
    int cp = 0;
    if (m_stack.back().dest == Dest::FontTable) {
        cp = m_tableReader.fontCodePage();
    } else {
        const int id = m_stack.back().chr.font >= 0 ? m_stack.back().chr.font : m_tables.defaultFont;
        const auto it = m_tables.fonts.constFind(id);
        if (it != m_tables.fonts.constEnd())
            cp = it->codePage;
    }
    return cp > 0 ? cp : (m_ansiCodePage > 0 ? m_ansiCodePage : 1252);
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
        m_fields.appendInstruction(s.field, chars, n);
        break;
    case Dest::FontTable:
        m_tableReader.fontText(chars, n);
        break;
    case Dest::ColorTable:
        m_tableReader.colourText(chars, n);
        break;
    case Dest::ShapeName:
        m_pictures.shapeNameText(chars, n);
        break;
    case Dest::ObjectFile:
        m_pictures.objectFileText(m_stack.size() >= 2 && m_stack[m_stack.size() - 2].dest == Dest::Pict,
                                  chars, n);
        break;
    default:
        break;
    }
}
