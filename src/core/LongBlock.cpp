#include "core/LongBlock.h"

#include "core/WavyUnderline.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

struct LongBlock::Piece {
    Piece(const QString &text, const QFont &font, const QPaintDevice *device) : layout(text, font, device) {}
    QTextLayout layout;
    std::vector<qreal> tops; // tops[i]: where line i's room begins; tops[n]: the end of the last line
    qreal right = 0;         // the widest line's right edge
};

// ---- chunks ----------------------------------------------------------------------------------

int LongBlock::Chunk::start() const { return base + piece->layout.lineAt(first).textStart(); }

int LongBlock::Chunk::end() const
{
    const QTextLine l = piece->layout.lineAt(last - 1);
    return base + l.textStart() + l.textLength();
}

qreal LongBlock::Chunk::height() const { return piece->tops[size_t(last)] - piece->tops[size_t(first)]; }

// The first line of `c` that starts at or after `offset` (last when none does).
static int firstLineFrom(const QTextLayout &layout, int base, int first, int last, int offset)
{
    int lo = first, hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (base + layout.lineAt(mid).textStart() < offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// ---- set-up and edits ------------------------------------------------------------------------

LongBlock::LongBlock(const LineSetup &setup, const QFont &font, const QPaintDevice *device, int length)
    : m_setup(setup), m_font(font), m_device(device), m_length(length)
{
}

void LongBlock::setSetup(const LineSetup &setup, const QFont &font)
{
    // The old lines only tell how many characters a line held; with new room none can be taken over.
    if (!m_chunks.empty() && m_setup.width > 0 && setup.width > 0) {
        m_hintCharsPerLine = charsPerLine() * setup.width / m_setup.width;
        m_hintLineHeight = estimatedLineHeight();
    }
    m_setup = setup;
    m_font = font;
    m_dropped = {};
    m_chunks.clear();
    m_valid = 0;
    m_readStale = true;
}

void LongBlock::edit(int offset, int removed, int added)
{
    m_readStale = true;
    m_gapBudget = 2 * ChunkChars;
    if (m_valid > 0 && offset <= validEnd()) {
        // The line before the one holding the edit may take words from it or give them up, so
        // everything from there on is laid out again.
        int ci = chunkHolding(offset);
        const Chunk &c = m_chunks[size_t(ci)];
        int li = offset >= c.end() ? c.last
                                   : firstLineFrom(c.piece->layout, c.base, c.first, c.last, offset + 1) - 1;
        int rli = li - 1;
        if (rli < c.first) {
            if (ci == 0) {
                rli = c.first;
            } else {
                --ci;
                rli = m_chunks[size_t(ci)].last - 1;
            }
        }
        Chunk tail = m_chunks[size_t(ci)];
        tail.first = rli;
        m_chunks[size_t(ci)].last = rli;
        m_chunks.insert(m_chunks.begin() + ci + 1, tail);
        m_valid = ci + 1;
        if (m_chunks[size_t(ci)].first == m_chunks[size_t(ci)].last) {
            m_chunks.erase(m_chunks.begin() + ci);
            m_valid = ci;
        }
    }
    // Old lines: the one holding the edit and the one before it may change and go; those before
    // stay as they are, those after move with the text.
    const int editEnd = offset + removed;
    int dropFrom = offset;
    for (size_t k = m_chunks.size(); k-- > size_t(m_valid);) {
        const Chunk &c = m_chunks[k];
        if (c.start() > offset)
            continue;
        const int j = firstLineFrom(c.piece->layout, c.base, c.first, c.last, offset + 1) - 1;
        const int lineStart = c.base + c.piece->layout.lineAt(j).textStart();
        const bool holds = offset < (j + 1 < c.last ? c.base + c.piece->layout.lineAt(j + 1).textStart() : c.end());
        if (!holds)
            dropFrom = lineStart; // the edit lies past this line: its look ahead may reach into it
        else if (j > c.first)
            dropFrom = c.base + c.piece->layout.lineAt(j - 1).textStart();
        else if (k > size_t(m_valid) && m_chunks[k - 1].end() == lineStart)
            dropFrom = m_chunks[k - 1].base + m_chunks[k - 1].piece->layout.lineAt(m_chunks[k - 1].last - 1).textStart();
        else
            dropFrom = lineStart;
        break;
    }
    std::vector<Chunk> old(m_chunks.begin() + m_valid, m_chunks.end());
    m_chunks.resize(size_t(m_valid));
    for (const Chunk &c : old) {
        const QTextLayout &tl = c.piece->layout;
        Chunk before = c;
        before.last = firstLineFrom(tl, c.base, c.first, c.last, dropFrom);
        if (before.last > before.first)
            m_chunks.push_back(before);
        Chunk after = c;
        after.first = firstLineFrom(tl, c.base, c.first, c.last, editEnd);
        if (after.last > after.first) {
            after.base += added - removed;
            m_chunks.push_back(after);
        }
        // What the dropped lines held stands in for the text they leave uncovered.
        const int droppedFirst = qMax(before.last, c.first), droppedEnd = qMin(after.first, c.last);
        if (droppedEnd > droppedFirst) {
            m_dropped.lines += droppedEnd - droppedFirst;
            m_dropped.height += c.piece->tops[size_t(droppedEnd)] - c.piece->tops[size_t(droppedFirst)];
            const int from = c.base + tl.lineAt(droppedFirst).textStart();
            const QTextLine last = tl.lineAt(droppedEnd - 1);
            m_dropped.chars += c.base + last.textStart() + last.textLength() - from;
        }
    }
    m_dropped.chars += added - removed;
    m_length += added - removed;
    renumber();
}

void LongBlock::renumber()
{
    qreal y = 0;
    int line = 0;
    for (int i = 0; i < m_valid; ++i) {
        Chunk &c = m_chunks[size_t(i)];
        c.y = y;
        c.line0 = line;
        y += c.height();
        line += c.last - c.first;
    }
}

// ---- what is laid out --------------------------------------------------------------------------

int LongBlock::validEnd() const { return m_valid ? m_chunks[size_t(m_valid - 1)].end() : 0; }

qreal LongBlock::validHeight() const
{
    if (!m_valid)
        return 0;
    const Chunk &c = m_chunks[size_t(m_valid - 1)];
    return c.y + c.height();
}

int LongBlock::validLines() const
{
    if (!m_valid)
        return 0;
    const Chunk &c = m_chunks[size_t(m_valid - 1)];
    return c.line0 + c.last - c.first;
}

bool LongBlock::complete() const { return m_valid > 0 && validEnd() >= m_length; }

int LongBlock::uncovered() const
{
    int n = m_length - validEnd();
    for (size_t i = size_t(m_valid); i < m_chunks.size(); ++i)
        n -= m_chunks[i].end() - m_chunks[i].start();
    return qMax(0, n);
}

qreal LongBlock::charsPerLine() const
{
    if (validLines() > 0)
        return qMax(1.0, qreal(validEnd()) / validLines());
    for (size_t i = size_t(m_valid); i < m_chunks.size(); ++i) {
        const Chunk &c = m_chunks[i];
        if (c.last > c.first)
            return qMax(1, c.end() - c.start()) / qreal(c.last - c.first);
    }
    if (m_hintCharsPerLine > 0)
        return qMax(1.0, m_hintCharsPerLine);
    const qreal advance = QFontMetricsF(m_font, m_device).averageCharWidth();
    return qMax(1.0, m_setup.width / qMax(1.0, advance));
}

qreal LongBlock::estimatedLineHeight() const
{
    if (validLines() > 0)
        return validHeight() / validLines();
    if (m_hintLineHeight > 0)
        return m_hintLineHeight;
    const QFontMetricsF fm(m_font, m_device);
    return std::ceil(fm.ascent() + fm.descent() + qMax(0.0, fm.leading()));
}

qreal LongBlock::rightEdge() const
{
    qreal right = 0;
    for (int i = 0; i < m_valid; ++i)
        right = qMax(right, m_chunks[size_t(i)].piece->right);
    return right;
}

int LongBlock::charsToY(qreal y) const
{
    if (complete() || y < validHeight())
        return 0;
    return int(qMin<qreal>(m_length, (y - validHeight()) / qMax(1.0, estimatedLineHeight()) * charsPerLine()));
}

int LongBlock::charsToLine(int line) const
{
    if (complete() || line < validLines())
        return 0;
    return int(qMin<qreal>(m_length, (line - validLines() + 1) * charsPerLine()));
}

// Lines and height of the text no line covers: by the lines an edit dropped from there, if any,
// else by the average line.
std::pair<int, qreal> LongBlock::uncoveredLines() const
{
    const int chars = uncovered();
    if (chars == 0)
        return {0, 0};
    if (m_dropped.lines > 0 && m_dropped.chars > 0) {
        const int lines = int(std::round(qreal(chars) * m_dropped.lines / m_dropped.chars));
        return {lines, lines * (m_dropped.height / m_dropped.lines)};
    }
    const int lines = int(std::round(chars / charsPerLine()));
    return {lines, lines * estimatedLineHeight()};
}

qreal LongBlock::height() const
{
    if (complete())
        return validHeight();
    qreal h = validHeight();
    for (size_t i = size_t(m_valid); i < m_chunks.size(); ++i)
        h += m_chunks[i].height();
    return h + uncoveredLines().second;
}

int LongBlock::lineCount() const
{
    if (complete())
        return validLines();
    int n = validLines();
    for (size_t i = size_t(m_valid); i < m_chunks.size(); ++i)
        n += m_chunks[i].last - m_chunks[i].first;
    return qMax(1, n + uncoveredLines().first);
}

// ---- laying out ---------------------------------------------------------------------------------

// The paragraph's text and formats, read once after each edit. Its text is read whole: a cursor
// placed in the paragraph would have Qt break all of it into items to find the cursor's x.
void LongBlock::readParagraph(const QTextBlock &block)
{
    if (!m_readStale)
        return;
    m_text = block.text();
    m_formats = block.textFormats();
    m_readStale = false;
}

QString LongBlock::slice(const QTextBlock &block, int from, int length)
{
    readParagraph(block);
    return m_text.mid(from, length);
}

QList<QTextLayout::FormatRange> LongBlock::formatsIn(const QTextBlock &block, int from, int to)
{
    readParagraph(block);
    QList<QTextLayout::FormatRange> out;
    auto it = std::lower_bound(m_formats.cbegin(), m_formats.cend(), from,
                               [](const QTextLayout::FormatRange &r, int pos) { return r.start + r.length <= pos; });
    for (; it != m_formats.cend() && it->start < to; ++it) {
        QTextLayout::FormatRange r = *it;
        const int s = qMax(r.start, from), e = qMin(r.start + r.length, to);
        r.start = s - from;
        r.length = e - s;
        out.append(r);
    }
    return out;
}

// Drops old lines that the new ones have passed; true when an old line starts at `at` and can be
// taken over from there.
bool LongBlock::adoptOldLines(int at)
{
    while (size_t(m_valid) < m_chunks.size()) {
        Chunk &c = m_chunks[size_t(m_valid)];
        if (c.start() > at)
            return false;
        c.first = firstLineFrom(c.piece->layout, c.base, c.first, c.last, at);
        if (c.first >= c.last) {
            m_chunks.erase(m_chunks.begin() + m_valid);
            continue;
        }
        return c.reusable && c.start() == at;
    }
    return false;
}

int LongBlock::layOutNext(const QTextBlock &block, int chars)
{
    const int s = validEnd();
    for (int window = chars;; window *= 2) {
        const int e = std::min(m_length, s + window);
        auto piece = std::make_shared<Piece>(slice(block, s, e - s), m_font, m_device);
        QTextLayout &tl = piece->layout;
        tl.setTextOption(m_setup.option);
        tl.setFormats(formatsIn(block, s, e));
        const QString text = tl.text();
        tl.beginLayout();
        LineStepper step(tl, m_setup, text, s == 0);
        piece->tops.push_back(0);
        int used = 0;
        bool inStep = false;
        while (step.next()) {
            const QTextLine l = step.line();
            const int lineEnd = l.textStart() + l.textLength();
            // A line that reaches the end of the stretch may go on past it.
            if (e < m_length && lineEnd >= text.size())
                break;
            ++used;
            piece->tops.push_back(step.y());
            if (s + lineEnd >= m_length) {
                piece->tops.back() = step.end();
                break;
            }
            if (adoptOldLines(s + lineEnd)) {
                inStep = true;
                // One more line, so that the last one used is not the layout's last: the caret
                // past a line's end stays on that line only when another line follows.
                step.next();
                break;
            }
        }
        tl.endLayout();
        piece->right = step.rightEdge();
        if (used == 0 && e < m_length)
            continue; // one line longer than the stretch
        Chunk c;
        c.piece = piece;
        c.base = s;
        c.first = 0;
        c.last = used;
        c.reusable = true;
        m_chunks.insert(m_chunks.begin() + m_valid, c);
        ++m_valid;
        const int laidOut = c.end() - s;
        if (complete())
            m_chunks.resize(size_t(m_valid)); // no old line is left behind the paragraph's end
        else if (!inStep)
            inStep = adoptOldLines(validEnd()); // also drops the old lines the new ones have passed
        if (inStep) {
            // The old lines from here on are the new ones: take over every one that follows on.
            ++m_valid;
            while (size_t(m_valid) < m_chunks.size() && m_chunks[size_t(m_valid)].reusable
                   && m_chunks[size_t(m_valid)].start() == m_chunks[size_t(m_valid - 1)].end())
                ++m_valid;
        }
        renumber();
        if (uncovered() == 0)
            m_dropped = {};
        return laidOut;
    }
}

void LongBlock::closeGap(const QTextBlock &block)
{
    if (complete() || size_t(m_valid) >= m_chunks.size())
        return;
    // A few lines of new text usually bring the two back into step; text without blanks never
    // does, so each edit allows only so much of this.
    while (m_gapBudget > 0 && !complete() && size_t(m_valid) < m_chunks.size())
        m_gapBudget -= layOutNext(block, GapChars);
}

void LongBlock::layOutToY(const QTextBlock &block, qreal y)
{
    while (!complete() && validHeight() <= y)
        layOutNext(block);
}

void LongBlock::layOutToOffset(const QTextBlock &block, int offset)
{
    while (!complete() && validEnd() <= offset)
        layOutNext(block);
}

void LongBlock::layOutToLine(const QTextBlock &block, int line)
{
    while (!complete() && validLines() <= line)
        layOutNext(block);
}

// ---- queries ------------------------------------------------------------------------------------

int LongBlock::chunkHolding(int offset) const
{
    int lo = 0, hi = m_valid - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_chunks[size_t(mid)].start() <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

LongBlock::Line LongBlock::lineAt(const QTextBlock &block, int offset)
{
    offset = qBound(0, offset, m_length);
    layOutToOffset(block, offset);
    Line out;
    if (!m_valid)
        return out;
    const Chunk &c = m_chunks[size_t(chunkHolding(offset))];
    const QTextLayout &tl = c.piece->layout;
    int li = offset >= c.end() ? c.last - 1 : firstLineFrom(tl, c.base, c.first, c.last, offset + 1) - 1;
    li = qBound(c.first, li, c.last - 1);
    const QTextLine l = tl.lineAt(li);
    out.start = c.base + l.textStart();
    out.length = l.textLength();
    out.number = c.line0 + li - c.first;
    out.rect = QRectF(l.x(), c.y + l.y() - c.piece->tops[size_t(c.first)], l.width(), l.height());
    out.cursorX = l.cursorToX(offset - c.base);
    return out;
}

int LongBlock::lineStart(const QTextBlock &block, int line)
{
    layOutToLine(block, line);
    if (line < 0 || line >= validLines())
        return -1;
    int lo = 0, hi = m_valid - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_chunks[size_t(mid)].line0 <= line)
            lo = mid;
        else
            hi = mid - 1;
    }
    const Chunk &c = m_chunks[size_t(lo)];
    return c.base + c.piece->layout.lineAt(c.first + line - c.line0).textStart();
}

int LongBlock::hitTest(const QTextBlock &block, QPointF point, bool cursorOnCharacter, bool *exact)
{
    *exact = false;
    layOutToY(block, point.y());
    if (!m_valid)
        return 0;
    int lo = 0, hi = m_valid - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (m_chunks[size_t(mid)].y <= point.y())
            lo = mid;
        else
            hi = mid - 1;
    }
    const Chunk &c = m_chunks[size_t(lo)];
    const QTextLayout &tl = c.piece->layout;
    const qreal shift = c.y - c.piece->tops[size_t(c.first)];
    int off = c.start();

    for (int i = c.first; i < c.last; ++i) {
        const QTextLine l = tl.lineAt(i);
        const QRectF lr = l.naturalTextRect().translated(0, shift);
        if (lr.top() > point.y()) {
            break;
        } else if (lr.bottom() <= point.y()) {
            off = c.base + l.textStart() + l.textLength();
        } else {
            *exact = lr.left() <= point.x() && lr.right() >= point.x();
            off = c.base + l.xToCursor(point.x(), cursorOnCharacter ? QTextLine::CursorOnCharacter
                                                                     : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    return qBound(0, off, m_length);
}

void LongBlock::draw(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections,
                     const QRectF &clip, int cursor, int cursorWidth)
{
    for (int i = 0; i < m_valid; ++i) {
        const Chunk &c = m_chunks[size_t(i)];
        const QRectF band(clip.left(), origin.y() + c.y, clip.width(), c.height());
        if (band.bottom() < clip.top())
            continue;
        if (band.top() > clip.bottom())
            break;
        const QPointF at(origin.x(), origin.y() + c.y - c.piece->tops[size_t(c.first)]);
        // Lines in view go to the layout in small batches, each with only its own ranges: a long
        // paragraph can carry thousands of marks, and the layout's cost grows with the square of
        // the ranges it is given at once, while each call also walks all its lines.
        const QRectF visible = band & clip;
        const QTextLayout &pl = c.piece->layout;
        painter->save();
        painter->setClipRect(visible, Qt::IntersectClip);
        QList<QTextLayout::FormatRange> own;
        QList<bool> taken(selections.size(), false);
        qreal batchTop = -1, batchBottom = -1;
        auto flush = [&] {
            if (batchTop < 0)
                return;
            // Inset, as the layout draws every line that touches the clip.
            pl.draw(painter, at, own, QRectF(visible.left(), batchTop, visible.width(), batchBottom - batchTop)
                                          .adjusted(0, 0.5, 0, -0.5) & visible);
            own.clear();
            taken.fill(false);
            batchTop = batchBottom = -1;
        };
        for (int k = 0; k < pl.lineCount(); ++k) {
            const QTextLine line = pl.lineAt(k);
            const qreal top = at.y() + line.y(), bottom = top + line.height();
            if (bottom <= visible.top())
                continue;
            if (top >= visible.bottom())
                break;
            const int from = line.textStart(), to = from + line.textLength() + 1;
            for (qsizetype j = 0; j < selections.size(); ++j) {
                // Tested in place: copying each range's format for every line in view costs more
                // than the drawing when a paragraph holds thousands of marks.
                const QTextLayout::FormatRange &s = selections[j];
                const int start = s.start - c.base;
                if (!taken[j] && start < to && start + s.length > from) {
                    taken[j] = true;
                    own.append(s);
                    own.last().start = start;
                }
            }
            if (batchTop < 0)
                batchTop = top;
            batchBottom = bottom;
            if (own.size() >= 24)
                flush();
        }
        flush();
        const bool lastChunk = i == m_valid - 1;
        if (cursor >= c.start() && (cursor < c.end() || (lastChunk && cursor <= c.end())))
            c.piece->layout.drawCursor(painter, at, cursor - c.base, cursorWidth);
        painter->restore();
    }
}

void LongBlock::drawMarks(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &marks,
                          const QRectF &clip) const
{
    if (marks.isEmpty())
        return;
    for (int i = 0; i < m_valid; ++i) {
        const Chunk &c = m_chunks[size_t(i)];
        if (origin.y() + c.y + c.height() < clip.top())
            continue;
        if (origin.y() + c.y > clip.bottom())
            break;
        const QPointF at(origin.x(), origin.y() + c.y - c.piece->tops[size_t(c.first)]);
        WavyUnderline::drawMarks(painter, c.piece->layout, c.first, c.last, at, c.base, marks, clip, m_font);
    }
}
