#include "core/RtfPartTracker.h"

#include "core/CodePage.h"
#include "core/RtfDocBuilder.h"
#include "core/RtfKeywords.h"
#include "core/RtfParts.h"
#include "core/RtfSink.h"
#include "core/RtfTables.h"
#include "core/RtfTokenizer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextDocument>

using enum RtfKeywords::Kw;

namespace {

// Groups that hold the parts, by their destination word.
struct PartWord { int kw; RtfKeptPart::Kind kind; };
constexpr PartWord PartWords[] = {
    {k_footnote, RtfKeptPart::Footnote},     {k_annotation, RtfKeptPart::Comment},
    {k_header, RtfKeptPart::Header},         {k_headerl, RtfKeptPart::HeaderLeft},
    {k_headerr, RtfKeptPart::HeaderRight},   {k_headerf, RtfKeptPart::HeaderFirst},
    {k_footer, RtfKeptPart::Footer},         {k_footerl, RtfKeptPart::FooterLeft},
    {k_footerr, RtfKeptPart::FooterRight},   {k_footerf, RtfKeptPart::FooterFirst},
};

// Each note costs a document of its own until the end: past this many, a file's further notes
// and headers are read as body text.
constexpr size_t MaxParts = 4096;

// Frame words cost an entry each; a file with more keeps no more of them.
constexpr qsizetype MaxFrameEntries = 1 << 18;

// Small groups read for their text only: a comment's author and initials, a range's ends.
constexpr int MarkerWords[] = {k_atnid, k_atnauthor, k_atrfstart, k_atrfend};

} // namespace

RtfPartTracker::RtfPartTracker(const RtfTokenizer *tok, RtfTables *tables, RtfSink *body)
    : m_tok(tok), m_tables(tables), m_body(body), m_sink(body)
{
    // Keys tie anchors to their notes; ones from another file pasted in must not meet them.
    m_keyBase = int(QRandomGenerator::global()->bounded(1 << 20)) << 10;
}

RtfPartTracker::~RtfPartTracker() = default;

qsizetype RtfPartTracker::groupStart() const
{
    // Only "\*" and white space stand between a group's brace and its destination word.
    const QByteArray &b = m_tok->bytes();
    qsizetype i = qMin(m_tok->offset(), b.size()) - 1;
    while (i > 0 && b[i] != '{')
        --i;
    return qMax<qsizetype>(0, i);
}

qsizetype RtfPartTracker::groupEnd(qsizetype start) const
{
    const QByteArray &b = m_tok->bytes();
    int depth = 0;
    for (qsizetype i = start; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i + 1;
    }
    return b.size();
}

bool RtfPartTracker::open(int kw, RtfGroupState &s)
{
    if (s.dest != RtfGroupState::Dest::Normal)
        return false;
    Open o;
    o.word = kw;
    o.start = groupStart();
    bool found = false;
    for (const PartWord &p : PartWords)
        if (p.kw == kw) {
            if (m_notes.size() + size_t(m_pageParts.size()) + m_diverted.size() >= MaxParts)
                return true; // its text stays in the body
            o.kind = p.kind;
            o.doc = std::make_unique<QTextDocument>();
            o.builder = std::make_unique<RtfDocBuilder>(o.doc.get(), m_tables);
            found = true;
        }
    for (const int m : MarkerWords)
        if (m == kw) {
            s.dest = RtfGroupState::Dest::Skip;
            found = true;
        }
    if (kw == k_shp) {
        // A shape with text is a text box: kept as it is, with nothing of it read.
        o.end = groupEnd(o.start);
        if (QByteArrayView(m_tok->bytes()).sliced(o.start, o.end - o.start).indexOf("\\shptxt") < 0)
            return false;
        o.kind = RtfKeptPart::TextBox;
        s.dest = RtfGroupState::Dest::Skip;
        found = true;
    }
    if (!found)
        return false;
    s.part = int(m_open.size());
    if (o.builder)
        m_diverted.push_back(s.part);
    m_open.push_back(std::move(o));
    updateSink();
    return true;
}

bool RtfPartTracker::frameWord(int kw, const RtfToken &t, RtfParaState &p)
{
    if (kw < k_posx || kw > k_absnoovrlp)
        return false;
    // A new entry for each word: groups that opened before it keep the words they had.
    QList<QByteArray> &words = m_tables->frameWords;
    if (words.size() >= MaxFrameEntries)
        return true;
    QByteArray w = p.frame >= 0 && p.frame < words.size() ? words[p.frame] : QByteArray();
    w += '\\';
    w += QByteArrayView(t.word.data(), qsizetype(t.word.size()));
    if (t.hasParam)
        w += QByteArray::number(t.param);
    p.frame = int(words.size());
    words.append(w);
    return true;
}

void RtfPartTracker::close(const RtfGroupState &closed, const RtfGroupState &parent)
{
    if (closed.part < 0 || closed.part >= int(m_open.size()))
        return;
    closePart(closed.part, parent.chr, parent.para, m_tok->offset());
}

void RtfPartTracker::closePart(int id, const RtfCharState &cs, const RtfParaState &ps, qsizetype end)
{
    Open &o = m_open[size_t(id)];
    if (o.end < 0)
        o.end = end;
    const QByteArray &bytes = m_tok->bytes();
    const qsizetype to = qBound(o.start, o.end, bytes.size());
    const QByteArrayView raw = QByteArrayView(bytes).sliced(o.start, to - o.start);
    if (!o.builder && o.kind != RtfKeptPart::TextBox) {
        const QString text = plainText(raw).trimmed();
        if (o.word == k_atnid)
            m_initials = text;
        else if (o.word == k_atnauthor)
            m_author = text;
        else {
            const bool start = o.word == k_atrfstart;
            if (start) {
                m_commentChange = int(m_tables->partFormats.size());
                m_tables->partFormats.append(RtfParts::commentRangeFormat(text));
            } else {
                m_commentChange = -1;
            }
        }
        return;
    }
    RtfKeptPart part;
    part.kind = o.kind;
    part.raw = raw.toByteArray();
    if (o.builder) {
        o.builder->finish(ps);
        std::erase(m_diverted, id);
        updateSink();
        part.text = o.doc->toPlainText();
    } else {
        const qsizetype t = raw.indexOf("\\shptxt");
        part.text = plainText(raw.sliced(qMax<qsizetype>(0, raw.lastIndexOf('{', t)))).trimmed();
    }
    if (RtfKeptPart::isPage(part.kind)) {
        m_pageParts.append(part);
        return;
    }
    if (part.kind == RtfKeptPart::Footnote && raw.first(qMin<qsizetype>(256, raw.size())).indexOf("\\ftnalt") >= 0)
        part.kind = RtfKeptPart::Endnote;
    if (part.kind == RtfKeptPart::Comment) {
        part.author = std::exchange(m_author, QString());
        part.initials = std::exchange(m_initials, QString());
        static const QRegularExpression ref(QStringLiteral("\\\\atnref\\s*([^}\\\\]*)\\}"));
        static const QRegularExpression date(QStringLiteral("\\\\atndate ?([^}\\\\]*)\\}"));
        const QString head = QString::fromLatin1(raw.first(qMin<qsizetype>(512, raw.size())));
        part.ref = ref.match(head).captured(1).trimmed();
        part.date = date.match(head).captured(1).trimmed();
    }
    const int key = m_keyBase + int(m_open.size()) + int(m_notes.size());
    // A note inside a header goes back with the header's bytes: it gets no place in the area.
    bool inPage = false;
    for (const int d : m_diverted)
        inPage = inPage || RtfKeptPart::isPage(m_open[size_t(d)].kind);
    QString mark;
    if (inPage) {
        mark = RtfParts::markText(part.kind, 1, part.initials);
    } else if (part.kind == RtfKeptPart::TextBox) {
        const QString line = part.text.simplified();
        mark = QStringLiteral("[Text box: ") + (line.size() > 60 ? line.left(59) + QChar(0x2026) : line)
               + QLatin1Char(']');
    } else {
        mark = RtfParts::markText(part.kind, ++m_counts[part.kind], part.initials);
        RtfNotesArea::Note note;
        note.kind = part.kind;
        note.key = key;
        note.label = mark;
        note.doc = std::move(o.doc);
        m_notes.push_back(std::move(note));
    }
    o.builder.reset();
    anchor(part, cs, ps, key, mark);
}

void RtfPartTracker::anchor(const RtfKeptPart &part, const RtfCharState &cs, const RtfParaState &ps, int key,
                            const QString &mark)
{
    RtfCharState a = cs;
    a.hidden = false;
    a.comment = -1;
    a.part = int(m_tables->partFormats.size());
    m_tables->partFormats.append(RtfParts::anchorFormat(part, key, mark));
    m_sink->text(mark.constData(), mark.size(), a, ps);
}

void RtfPartTracker::updateSink()
{
    m_sink = m_diverted.empty() ? m_body : m_open[size_t(m_diverted.back())].builder.get();
}

void RtfPartTracker::finish(QTextDocument *doc)
{
    if (!m_diverted.empty()) {
        // The file ended inside a part: the parser finished the part, not the body.
        while (!m_diverted.empty())
            closePart(m_diverted.back(), RtfCharState(), RtfParaState(), m_tok->bytes().size());
        m_body->finish(RtfParaState());
    }
    RtfNotesArea::append(doc, m_notes);
    m_notes.clear();
    RtfParts::setPageParts(doc, m_pageParts);
}

QString RtfPartTracker::plainText(QByteArrayView raw)
{
    QString out;
    RtfTokenizer tok(raw.toByteArray());
    int depth = 0;
    int skipBelow = 0; // inside a "\*" group opened at this depth
    bool groupStart = false;
    int ucSkip = 0;
    for (RtfToken t = tok.next(); t.type != RtfToken::End; t = tok.next()) {
        switch (t.type) {
        case RtfToken::GroupOpen:
            ++depth;
            groupStart = true;
            continue;
        case RtfToken::GroupClose:
            if (skipBelow && depth <= skipBelow)
                skipBelow = 0;
            --depth;
            continue;
        default:
            break;
        }
        const bool atStart = std::exchange(groupStart, false);
        if (skipBelow)
            continue;
        if (t.type == RtfToken::Symbol && t.symbol == '*' && atStart && depth > 1) {
            skipBelow = depth;
            continue;
        }
        if (ucSkip > 0 && t.type != RtfToken::Word) {
            --ucSkip;
            if (t.type == RtfToken::Text && t.length > 1)
                out += QString::fromLatin1(t.data + 1, t.length - 1);
            continue;
        }
        switch (t.type) {
        case RtfToken::Text:
            for (qsizetype i = 0; i < t.length; ++i)
                out += CodePage::toUnicode(static_cast<unsigned char>(t.data[i]));
            break;
        case RtfToken::Hex: out += CodePage::toUnicode(t.hex); break;
        case RtfToken::Symbol:
            if (t.symbol == '~')
                out += QChar(0xA0);
            else if (t.symbol == '\\' || t.symbol == '{' || t.symbol == '}')
                out += QLatin1Char(t.symbol);
            break;
        case RtfToken::Word:
            if (t.word == "par" || t.word == "line")
                out += QLatin1Char('\n');
            else if (t.word == "tab")
                out += QLatin1Char('\t');
            else if (t.word == "u") {
                out += QChar(char16_t(t.param < 0 ? t.param + 65536 : t.param));
                ucSkip = 1;
            }
            break;
        default:
            break;
        }
    }
    return out;
}
