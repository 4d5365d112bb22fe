#include "core/StretchFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr QChar ParagraphBreak = QChar::ParagraphSeparator;
// Where a copy keeps the list number of the document it came from.
constexpr int StashedObject = QTextFormat::UserProperty + 0x5d0;

template <typename Format> Format stash(Format f)
{
    if (f.objectIndex() != -1) {
        f.setProperty(StashedObject, f.objectIndex());
        f.setObjectIndex(-1);
    }
    return f;
}

template <typename Format> Format unstash(Format f)
{
    if (f.hasProperty(StashedObject)) {
        f.setObjectIndex(f.intProperty(StashedObject));
        f.clearProperty(StashedObject);
    }
    return f;
}

// Where a stretch is long and the whole document has one set of formats, its text is read
// in one piece and the formats are known without walking its paragraphs.
constexpr int QuickReadLength = 1 << 16;

std::optional<StretchFormat::Uniform> documentUniform(const QTextDocument *doc)
{
    std::optional<QTextCharFormat> chars;
    std::optional<QTextBlockFormat> block;
    int frames = 0;
    for (const QTextFormat &f : doc->allFormats()) {
        if (f.isCharFormat() && !chars)
            chars = f.toCharFormat();
        else if (f.isBlockFormat() && !block)
            block = f.toBlockFormat();
        else if (!(f.isFrameFormat() && !f.isTableFormat() && ++frames == 1))
            return std::nullopt;
    }
    if (!chars || !block)
        return std::nullopt;
    return StretchFormat::Uniform{chars, *block, *chars};
}

bool holdsFrames(const QString &raw)
{
    return raw.contains(QChar(0xfdd0)) || raw.contains(QChar(0xfdd1));
}

} // namespace

StretchFormat StretchFormat::uniform(const QString &raw, const Uniform &u)
{
    StretchFormat s;
    const qsizetype breaks = raw.count(ParagraphBreak);
    if (u.chars)
        s.addRun(int(raw.size() - breaks), *u.chars);
    s.m_paragraphs.append({int(breaks + 1), u.block, u.mark});
    return s;
}

std::optional<StretchFormat::Uniform> StretchFormat::uniformFormat(const QString &raw) const
{
    if (m_runs.size() > 1 || m_paragraphs.size() != 1 || holdsFrames(raw))
        return std::nullopt;
    const qsizetype breaks = raw.count(ParagraphBreak);
    const qsizetype chars = m_runs.isEmpty() ? 0 : m_runs.first().length;
    if (chars != raw.size() - breaks || m_paragraphs.first().count != breaks + 1)
        return std::nullopt;
    Uniform u{std::nullopt, m_paragraphs.first().block, m_paragraphs.first().mark};
    if (!m_runs.isEmpty())
        u.chars = m_runs.first().format;
    return u;
}

void StretchFormat::addRun(int length, const QTextCharFormat &format)
{
    if (length <= 0)
        return;
    if (!m_runs.isEmpty() && m_runs.last().format == format)
        m_runs.last().length += length;
    else
        m_runs.append({length, format});
}

void StretchFormat::addParagraph(const QTextBlockFormat &block, const QTextCharFormat &mark, int count)
{
    if (count <= 0)
        return;
    if (!m_paragraphs.isEmpty() && m_paragraphs.last().block == block && m_paragraphs.last().mark == mark)
        m_paragraphs.last().count += count;
    else
        m_paragraphs.append({count, block, mark});
}

namespace {

// Formats alike whatever order their properties were set in. Characters that name an object
// (a table's or frame's marks) never are, as the object's own format may have changed; a
// paragraph stays in the same list, whose format no edit changes.
bool alike(const QTextFormat &a, const QTextFormat &b, bool objectsToo = false)
{
    return (objectsToo || (a.objectIndex() == -1 && b.objectIndex() == -1)) && a.type() == b.type()
           && a.properties() == b.properties();
}

// Walks two run-length lists side by side, comparing each stretch where both hold a value.
template <typename List, typename Length, typename Same>
bool sameLists(const List &a, const List &b, Length length, Same same)
{
    qsizetype i = 0, j = 0;
    int leftA = a.isEmpty() ? 0 : length(a.first()), leftB = b.isEmpty() ? 0 : length(b.first());
    while (i < a.size() && j < b.size()) {
        if (!same(a[i], b[j]))
            return false;
        const int step = qMin(leftA, leftB);
        leftA -= step;
        leftB -= step;
        if (leftA == 0 && ++i < a.size())
            leftA = length(a[i]);
        if (leftB == 0 && ++j < b.size())
            leftB = length(b[j]);
    }
    return i == a.size() && j == b.size();
}

} // namespace

bool StretchFormat::sameAs(const StretchFormat &other) const
{
    return sameLists(
               m_runs, other.m_runs, [](const Run &r) { return r.length; },
               [](const Run &x, const Run &y) { return alike(x.format, y.format); })
           && sameLists(
               m_paragraphs, other.m_paragraphs, [](const Paragraphs &p) { return p.count; },
               [](const Paragraphs &x, const Paragraphs &y) { return alike(x.block, y.block, true) && alike(x.mark, y.mark); });
}

StretchFormat StretchFormat::joined(const StretchFormat &first, const StretchFormat &second, bool meetingFromFirst)
{
    StretchFormat out = first;
    for (const Run &r : second.m_runs)
        out.addRun(r.length, r.format);
    QList<Paragraphs> rest = second.m_paragraphs;
    if (!out.m_paragraphs.isEmpty() && !rest.isEmpty()) {
        QList<Paragraphs> &loses = meetingFromFirst ? rest : out.m_paragraphs;
        Paragraphs &meeting = meetingFromFirst ? loses.first() : loses.last();
        if (--meeting.count == 0)
            meetingFromFirst ? loses.removeFirst() : loses.removeLast();
    }
    for (const Paragraphs &p : rest)
        out.addParagraph(p.block, p.mark, p.count);
    return out;
}

StretchFormat StretchFormat::capture(const QTextDocument *doc, int from, int to, QString *raw)
{
    StretchFormat s;
    const int end = doc->characterCount() - 1;
    from = qBound(0, from, end);
    to = qBound(from, to, end);
    if (to - from >= QuickReadLength && 2 * (to - from) >= end) {
        if (const std::optional<Uniform> u = documentUniform(doc)) {
            *raw = doc->toRawText();
            raw->truncate(to);
            raw->remove(0, from);
            if (!holdsFrames(*raw))
                return uniform(*raw, *u);
        }
    }
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    *raw = c.selectedText();
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        s.addParagraph(b.blockFormat(), b.charFormat());
        const int start = b.position();
        if (start + b.length() - 1 >= from && start < to) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int a = qMax(from, f.position()), z = qMin(to, f.position() + f.length());
                if (a < z)
                    s.addRun(z - a, f.charFormat());
                if (f.position() + f.length() >= to)
                    break;
            }
        }
        // The paragraph holding `to` is the last one touched.
        if (start + b.length() > to)
            break;
    }
    return s;
}

void StretchFormat::replace(QTextDocument *doc, int from, int to, const QString &raw) const
{
    QTextCursor c(doc);
    c.beginEditBlock();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.removeSelectedText();

    // Characters run by run; a paragraph break opens the next paragraph with its formats, which
    // also brings it into its list.
    qsizetype run = 0, runLeft = m_runs.isEmpty() ? 0 : m_runs.first().length;
    qsizetype para = 0, paraLeft = m_paragraphs.isEmpty() ? 0 : m_paragraphs.first().count;
    auto nextParagraph = [&]() -> const Paragraphs * {
        if (para >= m_paragraphs.size())
            return nullptr;
        if (--paraLeft == 0) {
            if (++para >= m_paragraphs.size())
                return nullptr;
            paraLeft = m_paragraphs[para].count;
        }
        return &m_paragraphs[para];
    };
    for (qsizetype i = 0; i < raw.size();) {
        if (raw[i] == ParagraphBreak) {
            if (const Paragraphs *p = nextParagraph())
                c.insertBlock(p->block, p->mark);
            else
                c.insertBlock();
            ++i;
            continue;
        }
        while (runLeft == 0 && run + 1 < m_runs.size())
            runLeft = m_runs[++run].length;
        qsizetype j = i;
        while (j < raw.size() && raw[j] != ParagraphBreak && (runLeft == 0 || j - i < runLeft))
            ++j;
        if (runLeft > 0) {
            c.insertText(raw.mid(i, j - i), m_runs[run].format);
            runLeft -= j - i;
        } else {
            c.insertText(raw.mid(i, j - i));
        }
        i = j;
    }

    // Every paragraph touched gets its formats back, the first and last ones included.
    QTextBlock b = doc->findBlock(from);
    for (const Paragraphs &p : m_paragraphs) {
        for (int k = 0; k < p.count && b.isValid(); ++k, b = b.next()) {
            if (b.blockFormat() == p.block && b.charFormat() == p.mark)
                continue;
            QTextCursor at(b);
            if (b.blockFormat() != p.block)
                at.setBlockFormat(p.block);
            if (b.charFormat() != p.mark)
                at.setBlockCharFormat(p.mark);
        }
    }
    c.endEditBlock();
}

template <typename F> StretchFormat StretchFormat::mapped(F f) const
{
    StretchFormat out = *this;
    for (Run &r : out.m_runs)
        r.format = f(r.format);
    for (Paragraphs &p : out.m_paragraphs) {
        p.block = f(p.block);
        p.mark = f(p.mark);
    }
    return out;
}

StretchFormat StretchFormat::stashed() const
{
    return mapped([](auto f) { return stash(f); });
}

StretchFormat StretchFormat::unstashed() const
{
    return mapped([](auto f) { return unstash(f); });
}

qsizetype StretchFormat::bytesHeld() const
{
    // The formats themselves are shared with the document's own; count the lists only.
    return qsizetype(sizeof(StretchFormat)) + m_runs.capacity() * qsizetype(sizeof(Run))
           + m_paragraphs.capacity() * qsizetype(sizeof(Paragraphs));
}
