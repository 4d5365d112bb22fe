#include "core/RtfParser.h"

#include "core/CodePage.h"
#include "core/RtfKeywords.h"
#include "core/RtfProperties.h"

using enum RtfKeywords::Kw;

namespace {

// Group states kept one per group; deeper groups keep only what they change.
constexpr size_t MaxDepth = 256;

inline bool acceptable(char16_t c) { return RtfTextDecoder::acceptable(c); }

// The page of the section being read.
void sectionWord(int kw, const RtfToken &t, RtfTables::Section &s)
{
    switch (kw) {
    case k_sbknone: s.noBreak = true; break;
    case k_lndscpsxn: s.landscape = !t.hasParam || t.param != 0; break;
    case k_pgwsxn: s.width = t.paramIn(0, 31680 * 4); break;
    case k_pghsxn: s.height = t.paramIn(0, 31680 * 4); break;
    default: break;
    }
}

// The UTF-16 unit of \uN, or -1 when N is out of range. A negative N is the signed form of a
// unit above 0x7FFF.
int unicodeUnit(const RtfToken &t)
{
    const int n = t.paramIn(-65537, 65536);
    const int u = n < 0 ? n + 65536 : n;
    return u <= 0xFFFF ? u : -1;
}

} // namespace

RtfParser::RtfParser(const QByteArray &rtf, qsizetype from, RtfTables *tables, RtfSink *sink)
    : m_tok(rtf, from), m_tables(tables), m_sink(sink), m_destinations(tables, sink),
      m_parts(&m_tok, tables, sink)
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
            m_sink->finish(m_stack.back().para);
            return;
        case RtfToken::GroupOpen:
            groupOpen();
            continue;
        case RtfToken::GroupClose:
            groupClose();
            if (m_stack.size() == 1 && m_skipDepth == 0) {
                flushBytes();
                m_sink->finish(m_stack.back().para);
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
    if (m_skipDepth > 0 || top().dest == Dest::Skip) {
        ++m_skipDepth;
        return;
    }
    m_groupStart = true;
    m_ignorable = false;
    if (m_stack.size() >= MaxDepth) {
        // Past the cap a group works on the top state, and the state it opened in is saved
        // for its close. Runs of groups opening in the same state share one saved copy, so a
        // file deeper than the cap costs memory only for the words that change the state.
        if (m_overflow.empty() || !(m_overflow.back().first == top()))
            m_overflow.emplace_back(top(), 0);
        ++m_overflow.back().second;
        return;
    }
    const State copy = top();
    m_stack.push_back(copy);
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
    if (!m_overflow.empty()) {
        const State closed = top();
        top() = m_overflow.back().first;
        if (--m_overflow.back().second == 0)
            m_overflow.pop_back();
        m_destinations.close(closed, top());
        if (closed.part != top().part)
            partClosed(closed);
        return;
    }
    if (m_stack.size() <= 1)
        return; // unbalanced: ignore the extra brace
    const State closed = top();
    m_stack.pop_back();
    m_destinations.close(closed, top());
    if (closed.part != top().part)
        partClosed(closed);
}

void RtfParser::partClosed(const State &closed)
{
    m_parts.close(closed, top());
    m_sink = m_parts.sink();
    m_destinations.setSink(m_sink);
    // A comment range runs from its start mark to its end mark, across groups.
    if (const int c = m_parts.takeCommentChange(); c != RtfPartTracker::NoChange) {
        for (State &st : m_stack)
            st.chr.comment = c;
        for (auto &o : m_overflow)
            o.first.chr.comment = c;
    }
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
    State &s = top();
    if (s.dest == Dest::FontTable && (kw == k_u || kw == k_uc)) {
        // Font names may hold \u characters; they take the same skip count as text.
        if (kw == k_u) {
            const int v = unicodeUnit(t);
            if (v > 0 && acceptable(char16_t(v)))
                outputChar(char16_t(v));
            m_ucSkip = top().uc;
        } else {
            s.uc = qint8(t.paramIn(0, 16));
        }
        return;
    }
    if (m_destinations.word(kw, info.destination, t, s))
        return;
    if (info.destination) {
        if (m_parts.open(kw, s)) {
            m_sink = m_parts.sink();
            m_destinations.setSink(m_sink);
            return;
        }
        m_destinations.open(kw, s);
        return;
    }
    if (s.dest == Dest::Shape) {
        m_destinations.shapeWord(kw, t);
        return;
    }
    if (s.dest == Dest::Normal && m_parts.frameWord(kw, t, s.para))
        return;
    if (RtfProperties::characterWord(kw, t, s.chr) || RtfProperties::paragraphWord(kw, t, s.para))
        return;
    if (s.dest == Dest::Normal && m_rows.word(kw, t, s.para.table)) {
        if (kw == k_trowd && s.para.table <= 1)
            m_sink->rowStart();
        return;
    }
    textWord(kw, t);
}

void RtfParser::textWord(int kw, const RtfToken &t)
{
    const Dest dest = top().dest;
    const bool text = dest == Dest::Normal || dest == Dest::ListText;
    switch (kw) {
    case k_par:
        if (text)
            m_sink->paragraphEnd(top().para);
        break;
    case k_row:
    case k_nestrow:
        if (dest == Dest::Normal) {
            const int depth = kw == k_row ? 1 : qMax<int>(2, top().para.table);
            m_sink->rowEnd(top().para, m_rows.row(depth), depth);
            m_rows.rowDone(depth);
        }
        break;
    case k_cell:
    case k_nestcell:
        if (dest == Dest::Normal)
            m_sink->cellEnd(top().para, kw == k_cell ? 1 : qMax<int>(2, top().para.table));
        break;
    case k_sect:
    case k_page:
        if (dest == Dest::Normal) {
            m_sink->softParagraphEnd(top().para);
            m_sink->pageBreak(kw == k_sect);
        }
        break;
    case k_sectd:
        if (dest == Dest::Normal)
            m_tables->section = RtfTables::Section();
        break;
    case k_sbknone:
    case k_lndscpsxn:
    case k_pgwsxn:
    case k_pghsxn:
        if (dest == Dest::Normal)
            sectionWord(kw, t, m_tables->section);
        break;
    case k_tx:
    case k_tb:
        addTab(kw == k_tx, t);
        break;
    case k_paperw: m_tables->page.width = t.paramIn(0, 31680 * 4); break;
    case k_paperh: m_tables->page.height = t.paramIn(0, 31680 * 4); break;
    case k_margl: m_tables->page.left = t.paramIn(0, 31680); break;
    case k_margr: m_tables->page.right = t.paramIn(0, 31680); break;
    case k_margt: m_tables->page.top = t.paramIn(0, 31680); break;
    case k_margb: m_tables->page.bottom = t.paramIn(0, 31680); break;
    case k_landscape: m_tables->page.landscape = true; break;
    case k_line: outputChar(0x2028); break;
    case k_tab: outputChar('\t'); break;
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
        const int v = unicodeUnit(t);
        const char16_t c = v >= 0 ? char16_t(v) : char16_t(0xFFFD);
        if (acceptable(c))
            outputChar(c);
        m_ucSkip = top().uc;
        break;
    }
    case k_uc: top().uc = qint8(t.paramIn(0, 16)); break;
    case k_ansicpg:
        if (t.param > 0)
            m_ansiCodePage = t.paramIn(1, 65535);
        break;
    case k_ansi: m_ansiCodePage = 1252; break;
    case k_mac: m_ansiCodePage = 10000; break;
    case k_pc: m_ansiCodePage = 437; break;
    case k_pca: m_ansiCodePage = 850; break;
    case k_deff: m_tables->defaultFont = t.param; break;
    default: break;
    }
}

// A bar tab (\tb) draws a line Qt cannot; it is kept as a plain stop.
void RtfParser::addTab(bool withKind, const RtfToken &t)
{
    constexpr size_t MaxTabSets = size_t(1) << 20;
    RtfParaState &p = top().para;
    auto &sets = m_tables->tabSets;
    const bool known = p.tabSet >= 0 && size_t(p.tabSet) < sets.size();
    if ((!known || sets[p.tabSet].size() < size_t(RtfParaState::MaxTabs)) && sets.size() < MaxTabSets) {
        std::vector<RtfParaState::Tab> set = known ? sets[p.tabSet] : std::vector<RtfParaState::Tab>();
        RtfParaState::Tab tab = withKind ? p.nextTab : RtfParaState::Tab();
        tab.pos = t.paramIn(0, RtfMaxIndentTwips);
        set.push_back(tab);
        sets.push_back(std::move(set));
        p.tabSet = int(sets.size()) - 1;
    }
    p.nextTab = RtfParaState::Tab();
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
        m_destinations.pictureHex(p, n);
        return;
    }
    if (dest != Dest::Normal && dest != Dest::ListText && dest != Dest::FieldInst
        && dest != Dest::FontTable && dest != Dest::ColorTable && dest != Dest::ShapeName
        && dest != Dest::ObjectFile && dest != Dest::StyleSheet && dest != Dest::InfoTitle
        && dest != Dest::InfoAuthor && dest != Dest::BookmarkStart && dest != Dest::BookmarkEnd)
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
        m_destinations.pictureBinary(p, n);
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
        cp = m_destinations.fontCodePage();
    } else {
        const int id = m_stack.back().chr.font >= 0 ? m_stack.back().chr.font : m_tables->defaultFont;
        const auto it = m_tables->fonts.constFind(id);
        if (it != m_tables->fonts.constEnd())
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
    case Dest::Normal: // hidden text too: shown as hidden, kept
        m_sink->text(chars, n, s.chr, s.para);
        break;
    case Dest::ListText:
        if (!s.chr.hidden)
            m_sink->listText(chars, n, s.chr);
        break;
    default:
        m_destinations.text(chars, n, s, parentDest() == Dest::Pict);
        break;
    }
}

RtfParser::Dest RtfParser::parentDest() const
{
    if (!m_overflow.empty())
        return m_overflow.back().first.dest;
    return m_stack.size() >= 2 ? m_stack[m_stack.size() - 2].dest : Dest::Normal;
}
