#include "core/EditorLayout.h"

#include "core/InlineImage.h"
#include "core/LaidOutLines.h"
#include "core/ListMarker.h"
#include "core/LongBlock.h"
#include "core/WavyUnderline.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTimerEvent>
#include <climits>
#include <cmath>
#include <utility>

EditorLayout::EditorLayout(QTextDocument *doc) : QAbstractTextDocumentLayout(doc)
{
    registerHandler(QTextFormat::ImageObject, new InlineImage(this));
}

EditorLayout::~EditorLayout() = default;

EditorLayout::LongWork::LongWork(const EditorLayout *layout, qint64 chars)
    : m_layout(layout), m_on(chars >= LongWorkChars && layout->m_longWork)
{
    if (m_on)
        m_layout->m_longWork(true);
}

EditorLayout::LongWork::~LongWork()
{
    if (m_on)
        m_layout->m_longWork(false);
}

// ---- the paragraph table ------------------------------------------------------------------------

LongBlock *EditorLayout::longAt(int number) const
{
    const auto it = m_long.find(number);
    return it == m_long.end() ? nullptr : it->second.get();
}

bool EditorLayout::isLong(const QTextBlock &block) const { return block.isValid() && longAt(block.blockNumber()); }

qreal EditorLayout::top(int number) const
{
    return m_frame.top + m_heights.before(number) + m_info[size_t(number)].gap;
}

int EditorLayout::blockAt(qreal y) const { return m_heights.find(y - m_frame.top); }

qreal EditorLayout::docHeight() const { return m_frame.top + m_heights.total() + m_frame.bottom; }

qreal EditorLayout::docWidth() const
{
    // The widest of each run of RightChunk paragraphs is kept: an edit looks again at its own run.
    if (m_rightDirty) {
        const size_t chunks = (m_info.size() + RightChunk - 1) / RightChunk;
        m_chunkRight.assign(chunks, 0);
        m_chunkDirty.assign(chunks, 1);
        m_rightDirty = false;
    }
    m_maxRight = 0;
    for (size_t c = 0; c < m_chunkRight.size(); ++c) {
        if (m_chunkDirty[c]) {
            float widest = 0;
            for (size_t i = c * RightChunk, end = qMin(m_info.size(), i + RightChunk); i < end; ++i)
                widest = qMax(widest, m_info[i].right);
            m_chunkRight[c] = widest;
            m_chunkDirty[c] = 0;
        }
        m_maxRight = qMax(m_maxRight, m_chunkRight[c]);
    }
    // Lines wider than the page (no wrapping, or a glyph wider than its line) widen the frame.
    return qMax(qMax(0.0, m_frame.page.width()), m_frame.left + m_maxRight + m_frame.right);
}

void EditorLayout::setRight(int number, qreal right) const
{
    Info &in = m_info[size_t(number)];
    const float old = in.right;
    in.right = float(right);
    const size_t c = size_t(number) / RightChunk;
    if (m_rightDirty || c >= m_chunkRight.size())
        return;
    if (in.right >= m_chunkRight[c])
        m_chunkRight[c] = in.right;
    else if (old >= m_chunkRight[c])
        m_chunkDirty[c] = 1;
}

// ---- keeping the paragraph table in step with the document ------------------------------------

void EditorLayout::setHeight(int number, const QTextBlock &block, qreal content, int lines, State state) const
{
    Info &in = m_info[size_t(number)];
    if (in.state == Estimated)
        m_estimatedChars -= in.chars;
    else if (state == Estimated && m_estimatedHints.size() < MaxEstimatedHints)
        m_estimatedHints.push_back(number);
    in.content = float(content);
    in.state = state;
    if (state == Estimated)
        m_estimatedChars += in.chars;
    if (in.lines != lines) {
        QTextBlock b = block;
        b.setLineCount(lines);
        in.lines = lines;
    }
    const double height = double(in.gap) + double(in.content);
    if (m_heights.at(number) != height) {
        // What stands below moved: whatever was drawn there is repainted (unless it is being
        // drawn now, below the paragraph drawn first, which takes the new heights anyway).
        if (m_drawingFrom < 0 || number < m_drawingFrom)
            m_movedFrom = qMin(m_movedFrom, m_frame.top + m_heights.before(number));
        m_heights.set(number, height);
        if (!m_sizeTimer.isActive())
            m_sizeTimer.start(0, const_cast<EditorLayout *>(this));
    }
}

void EditorLayout::syncLong(int number, const QTextBlock &block, const LongBlock *lb) const
{
    const LineSetup &s = lb->setup();
    setRight(number, lb->rightEdge() + (m_frame.contentWidth - s.left - s.width));
    setHeight(number, block, lb->height(), lb->lineCount(), Measured);
}

void EditorLayout::estimate(const QTextBlock &block, int number) const
{
    Info &in = m_info[size_t(number)];
    in.chars = block.length() - 1;
    in.gap = float(m_frame.gapOf(block));
    if (LongBlock *lb = longAt(number)) {
        syncLong(number, block, lb);
        return;
    }
    const qreal natural = in.chars * m_averageAdvance;
    int lines = 1;
    const QTextOption::WrapMode wrap = m_frame.option.wrapMode();
    if (wrap == QTextOption::NoWrap || wrap == QTextOption::ManualWrap)
        setRight(number, natural);
    else if (m_frame.contentWidth > 0)
        lines = qMax(1, int(std::ceil(natural / m_frame.contentWidth)));
    setHeight(number, block, lines * m_lineHeight, lines, Fresh);
}

void EditorLayout::count(const QTextBlock &block, int number) const
{
    if (!longAt(number))
        record(block, number, m_bound.measure(block));
}

void EditorLayout::record(const QTextBlock &block, int number, const std::optional<WidthBound::Measure> &m) const
{
    const FrameGeometry::Room room = m_frame.roomOf(block);
    const Info &in = m_info[size_t(number)];
    if (m && m->widest <= room.width && room.singleHeight && room.wraps) {
        setHeight(number, block, m->pieces * m->lineHeight, m->pieces, Counted);
        return;
    }
    // Without wrapping the lines are the soft-broken pieces, but the width is only known once
    // laid out.
    int lines = qMax(1, in.lines);
    if (m) {
        lines = room.wraps && room.width > 0 ? qMax(m->pieces, int(std::ceil(m->widest / room.width))) : m->pieces;
        if (!room.wraps)
            setRight(number, room.left + m->widest);
        setHeight(number, block, lines * m->lineHeight, lines, Estimated);
    } else {
        setHeight(number, block, in.content, lines, Estimated);
    }
}

// Counting a long run of paragraphs in a document of one font: its text read in one pass, never
// a paragraph at a time.
void EditorLayout::countRun(int first, int end) const
{
    const QTextDocument *doc = document();
    const QTextBlock b = doc->findBlockByNumber(first);
    const bool toEnd = end >= doc->blockCount();
    const int to = toEnd ? doc->characterCount() - 1 : doc->findBlockByNumber(end).position();
    // Counting reads a character in a few nanoseconds, laying one out takes a few hundred.
    const LongWork work(this, (to - b.position()) / 64);
    int number = first;
    m_bound.measureRun(doc, b, to, toEnd, [&](const QTextBlock &block, const std::optional<WidthBound::Measure> &m) {
        if (m_info[size_t(number)].state == Fresh && !longAt(number)) {
            if (m)
                record(block, number, m);
            else
                count(block, number);
        }
        ++number;
    });
}

void EditorLayout::countFresh() const
{
    const int first = m_freshFirst, end = m_freshEnd;
    m_freshFirst = m_freshEnd = 0;
    if (end - first > 1000 && m_bound.prepareUniform(document())) {
        countRun(first, end);
        return;
    }
    QTextBlock b = document()->findBlockByNumber(first);
    for (int i = first; i < end && b.isValid(); ++i, b = b.next())
        if (m_info[size_t(i)].state == Fresh)
            count(b, i);
}

void EditorLayout::measure(const QTextBlock &block, int number) const
{
    if (LongBlock *lb = longAt(number)) {
        const LongWork work(this, lb->charsTo(INT_MAX));
        lb->layOutAll(block);
        syncLong(number, block, lb);
        return;
    }
    // A layout of our own, so that the paragraph keeps no lines after being counted.
    QTextLayout tl(block);
    const QTextBlockFormat bf = block.blockFormat();
    qreal rightMargin = 0;
    const LineSetup s = m_frame.setupFor(block, bf, &rightMargin);
    const QString text = block.text();
    tl.setTextOption(s.option);
    tl.beginLayout();
    LineStepper step(tl, s, text, true);
    while (step.next()) {
    }
    tl.endLayout();
    // Measured now stands for the paragraph's own lines too: lines it still holds from an
    // earlier width or font must not be drawn where the new ones belong.
    QTextBlock held = block;
    held.clearLayout();
    setRight(number, step.rightEdge() + rightMargin);
    setHeight(number, block, step.end(), qMax(1, tl.lineCount()), Measured);
}

void EditorLayout::ensureLaidOut(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    if (longAt(number))
        return;
    QTextLayout *tl = block.layout();
    if (m_info[size_t(number)].state != Measured || tl->lineCount() == 0) {
        const QTextBlockFormat bf = block.blockFormat();
        qreal rightMargin = 0;
        const LineSetup s = m_frame.setupFor(block, bf, &rightMargin);
        const QString text = block.text();
        tl->setTextOption(s.option);
        tl->beginLayout();
        LineStepper step(*tl, s, text, true);
        while (step.next()) {
        }
        tl->endLayout();
        setRight(number, step.rightEdge() + rightMargin);
        setHeight(number, block, step.end(), qMax(1, tl->lineCount()), Measured);
    }
    tl->setPosition(QPointF(m_frame.left, top(number)));
}

void EditorLayout::settle() const
{
    const QTextDocument *doc = document();
    // Without a page there is nothing to lay out yet (a text control before it is shown).
    if (doc->pageSize().isNull())
        return;
    if (m_freshFirst < m_freshEnd)
        countFresh();
    // Behind an edit in a long paragraph, a few new lines usually fall into step with the old ones.
    for (const auto &[number, lb] : m_long) {
        if (lb->hasOldLines() && lb->uncovered() > 0) {
            const QTextBlock b = doc->findBlockByNumber(number);
            lb->closeGap(b);
            syncLong(number, b, lb.get());
        }
    }
}

void EditorLayout::ensureCounted(bool longOnes) const
{
    if (document()->pageSize().isNull())
        return;
    settle();
    if (m_estimatedChars == 0)
        m_estimatedHints.clear();
    qint64 pending = m_estimatedChars;
    if (longOnes)
        for (const auto &[number, lb] : m_long)
            if (!lb->hasOldLines())
                pending += lb->uncovered();
    if (pending == 0 || pending > ExactCountChars)
        return;
    // Few enough to lay out now: every count becomes exact.
    const QTextDocument *doc = document();
    std::vector<int> hints;
    hints.swap(m_estimatedHints);
    for (const int i : hints)
        if (m_estimatedChars > 0 && i < int(m_info.size()) && m_info[size_t(i)].state == Estimated)
            measure(doc->findBlockByNumber(i), i);
    if (m_estimatedChars > 0) {
        QTextBlock b = doc->begin();
        for (int i = 0; b.isValid() && m_estimatedChars > 0; ++i, b = b.next())
            if (m_info[size_t(i)].state == Estimated)
                measure(b, i);
    }
    if (longOnes)
        for (const auto &[number, lb] : m_long)
            if (!lb->hasOldLines() && !lb->complete())
                measure(doc->findBlockByNumber(number), number);
    sizeMayHaveChanged();
}

static bool isAligned(const QTextBlock &block)
{
    return block.blockFormat().alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
}

bool EditorLayout::contentHasAlignment() const
{
    // Found when asked, which is only while not wrapping: a large document is not walked on open.
    if (m_alignment == Alignment::Unknown) {
        m_alignment = Alignment::None;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            if (isAligned(b)) {
                m_alignment = Alignment::Some;
                break;
            }
    }
    return m_alignment == Alignment::Some;
}

void EditorLayout::resetAll()
{
    const QTextDocument *doc = document();
    m_alignment = Alignment::Unknown;
    const int n = doc->blockCount();
    m_bound.setPaintDevice(m_frame.device);
    if (std::exchange(m_advancesStale, false))
        m_bound.clear();
    const QFontMetricsF fm(m_frame.font, m_frame.device);
    m_lineHeight = std::ceil(fm.ascent() + fm.descent() + qMax(0.0, fm.leading()));
    m_averageAdvance = fm.averageCharWidth();
    const bool keep = int(m_info.size()) == n && m_chars == doc->characterCount();
    m_chars = doc->characterCount();
    m_estimatedChars = 0;
    m_estimatedHints.clear();
    m_rightDirty = true;
    const QFont font = m_frame.layoutFont();
    if (keep) {
        // Same text, new room or fonts: everything is counted again, the old heights standing in
        // until then. Long paragraphs are found by their length.
        for (Info &in : m_info) {
            in.state = Fresh;
            in.right = 0;
        }
        m_maxRight = 0;
        std::map<int, std::unique_ptr<LongBlock>> kept;
        for (int i = 0; i < n; ++i) {
            if (m_info[size_t(i)].chars <= LongBlockChars)
                continue;
            const QTextBlock b = doc->findBlockByNumber(i);
            if (!m_frame.suitsPieces(b, LongBlockChars))
                continue;
            auto lb = std::move(m_long[i]);
            const LineSetup s = m_frame.setupFor(b, b.blockFormat());
            if (lb)
                lb->setSetup(s, font);
            else
                lb = std::make_unique<LongBlock>(s, font, m_frame.device, b.length() - 1);
            kept[i] = std::move(lb);
        }
        m_long.swap(kept);
        for (const auto &entry : m_long)
            estimate(doc->findBlockByNumber(entry.first), entry.first);
    } else {
        m_info.assign(size_t(n), Info{});
        m_heights.assign(n, 0);
        m_long.clear();
        QTextBlock b = doc->begin();
        for (int i = 0; b.isValid(); ++i, b = b.next()) {
            m_info[size_t(i)].lines = b.lineCount();
            if (m_frame.suitsPieces(b, LongBlockChars))
                m_long[i] = std::make_unique<LongBlock>(m_frame.setupFor(b, b.blockFormat()), font, m_frame.device,
                                                        b.length() - 1);
            estimate(b, i);
        }
    }
    m_freshFirst = 0;
    m_freshEnd = n;
}

void EditorLayout::splice(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument *doc = document();
    const int n = doc->blockCount();
    m_chars = doc->characterCount();
    const QTextBlock firstBlock = doc->findBlock(from);
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : n - 1;
    const QTextBlock lastBlock = doc->findBlock(from + charsAdded);
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : n - 1;
    const int newSpan = last - first + 1;
    const int delta = n - int(m_info.size());
    const int oldSpan = newSpan - delta;
    if (oldSpan < 1 || first + oldSpan > int(m_info.size())) {
        resetAll();
        return;
    }

    // Long paragraphs after the change move with their numbers; one edited in place keeps its lines.
    std::map<int, std::unique_ptr<LongBlock>> moved;
    for (auto &[number, lb] : m_long) {
        if (number < first)
            moved[number] = std::move(lb);
        else if (number >= first + oldSpan)
            moved[number + delta] = std::move(lb);
        else if (oldSpan == 1 && newSpan == 1 && m_frame.suitsPieces(firstBlock, LongBlockChars)) {
            lb->edit(from - firstBlock.position(), charsRemoved, charsAdded);
            const LineSetup s = m_frame.setupFor(firstBlock, firstBlock.blockFormat());
            if (!(s == lb->setup()))
                lb->setSetup(s, m_frame.layoutFont());
            moved[number] = std::move(lb);
        }
    }
    m_long.swap(moved);

    for (int i = first; i < first + oldSpan; ++i) {
        if (m_info[size_t(i)].state == Estimated)
            m_estimatedChars -= m_info[size_t(i)].chars;
        if (oldSpan == newSpan && size_t(i) / RightChunk < m_chunkDirty.size())
            m_chunkDirty[size_t(i) / RightChunk] = 1;
    }
    if (oldSpan != newSpan)
        m_rightDirty = true; // the runs move
    if (oldSpan == newSpan) {
        std::fill(m_info.begin() + first, m_info.begin() + first + newSpan, Info{});
        for (int i = first; i < first + newSpan; ++i)
            m_heights.set(i, 0);
    } else {
        m_info.erase(m_info.begin() + first, m_info.begin() + first + oldSpan);
        m_info.insert(m_info.begin() + first, size_t(newSpan), Info{});
        m_heights.splice(first, oldSpan, newSpan, 0);
    }

    QTextBlock b = firstBlock;
    for (int i = first; i < first + newSpan && b.isValid(); ++i, b = b.next()) {
        b.clearLayout();
        // Kept once seen until everything is laid out again, as Qt's layout does.
        if (m_alignment == Alignment::None && isAligned(b))
            m_alignment = Alignment::Some;
        m_info[size_t(i)].lines = b.lineCount();
        if (!longAt(i) && m_frame.suitsPieces(b, LongBlockChars))
            m_long[i] = std::make_unique<LongBlock>(m_frame.setupFor(b, b.blockFormat()), m_frame.layoutFont(),
                                                    m_frame.device, b.length() - 1);
        estimate(b, i);
    }
    // The paragraph after the change keeps its lines, but its gap follows the one before it.
    if (b.isValid()) {
        Info &in = m_info[size_t(first + newSpan)];
        in.gap = float(m_frame.gapOf(b));
        m_heights.set(first + newSpan, double(in.gap) + double(in.content));
    }

    auto shifted = [&](int index) { return index >= first + oldSpan ? index + delta : index; };
    if (m_freshFirst < m_freshEnd) {
        m_freshFirst = qMin(shifted(m_freshFirst), first);
        m_freshEnd = qMax(shifted(m_freshEnd), first + newSpan);
    } else {
        m_freshFirst = first;
        m_freshEnd = first + newSpan;
    }
    m_freshFirst = qBound(0, m_freshFirst, n);
    m_freshEnd = qBound(0, m_freshEnd, n);
}

void EditorLayout::relayout()
{
    // No laid-out paragraph keeps its height: the device pointer may be the same one.
    m_info.clear();
    documentChanged(0, 0, document()->characterCount());
}

void EditorLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument *doc = document();
    const FrameGeometry f = FrameGeometry::of(document(), paintDevice());
    const bool wholeDocument = from == 0 && charsRemoved == 0 && charsAdded == doc->characterCount();
    qreal changedTop = 0;
    if (!(f == m_frame) || m_info.empty()) {
        // Gaps and heights kept over a new width hold only at the same scale.
        if (f.device != m_frame.device || f.scaling != m_frame.scaling)
            m_info.clear();
        // Advances hold at a new width for the same text; they change with the device, the zoom
        // or the fonts, and a new text may have new formats under the old numbers.
        if (f.device != m_frame.device || f.scaling != m_frame.scaling || !(f.font == m_frame.font)
            || int(m_info.size()) != doc->blockCount() || m_chars != doc->characterCount())
            m_advancesStale = true;
        m_frame = f;
        resetAll();
    } else if (wholeDocument) {
        // A request to lay out again; nothing to do when nothing changed.
        if (int(m_info.size()) != doc->blockCount() || m_chars != doc->characterCount()) {
            m_advancesStale = true;
            resetAll();
        } else {
            return;
        }
    } else {
        // All of the text replaced: a cleared document numbers its formats anew.
        if (from == 0 && charsRemoved > 0 && charsRemoved >= m_chars - 1)
            m_bound.clear();
        splice(from, charsRemoved, charsAdded);
        settle();
        const QTextBlock b = doc->findBlock(from);
        changedTop = b.isValid() ? top(b.blockNumber()) - m_info[size_t(b.blockNumber())].gap : 0;
    }
    const QSizeF size(docWidth(), docHeight());
    if (size != m_reportedSize) {
        m_reportedSize = size;
        emit documentSizeChanged(size);
    }
    m_movedFrom = qreal(INT_MAX); // told now
    emit update(QRectF(0, changedTop, qreal(INT_MAX), qreal(INT_MAX)));
}

void EditorLayout::sizeMayHaveChanged() const
{
    if (QSizeF(docWidth(), docHeight()) != m_reportedSize && !m_sizeTimer.isActive())
        m_sizeTimer.start(0, const_cast<EditorLayout *>(this));
}

void EditorLayout::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_countTimer.timerId()) {
        m_countTimer.stop();
        ensureCounted(false);
        sizeMayHaveChanged();
        emit update(QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX)));
        return;
    }
    if (event->timerId() != m_sizeTimer.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(event);
        return;
    }
    m_sizeTimer.stop();
    const QSizeF size(docWidth(), docHeight());
    if (size != m_reportedSize) {
        m_reportedSize = size;
        emit documentSizeChanged(size);
    }
    if (m_movedFrom < qreal(INT_MAX)) {
        const qreal from = std::exchange(m_movedFrom, qreal(INT_MAX));
        emit update(QRectF(0, from, qreal(INT_MAX), qreal(INT_MAX)));
    }
}

// ---- drawing ----------------------------------------------------------------------------------

// Marks a long paragraph draws itself: wavy underlines alone, in order and apart.
static bool wavesOnly(const QList<QTextLayout::FormatRange> &ranges)
{
    int end = 0;
    const QTextCharFormat *checked = nullptr;
    for (const QTextLayout::FormatRange &r : ranges) {
        const QTextCharFormat &f = r.format;
        if (r.start < end)
            return false;
        end = r.start + r.length;
        // Marks usually share one format; comparing with the last one checked is cheap.
        if (checked && f == *checked)
            continue;
        checked = &f;
        if (f.underlineStyle() != QTextCharFormat::WaveUnderline)
            return false;
        const auto properties = f.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            if (it.key() != QTextFormat::TextUnderlineStyle && it.key() != QTextFormat::TextUnderlineColor
                && it.key() != QTextFormat::FontUnderline)
                return false;
    }
    return true;
}

QList<QTextLayout::FormatRange> EditorLayout::selectionsIn(const PaintContext &context, const QTextBlock &block,
                                                           const QTextCharFormat **blockSelection,
                                                           QList<QTextLayout::FormatRange> *marks) const
{
    // Decorations first, so that a real selection is drawn over them.
    QList<QTextLayout::FormatRange> out = m_decorations ? m_decorations(block) : QList<QTextLayout::FormatRange>();
    if (marks && wavesOnly(out))
        marks->swap(out);
    const int blpos = block.position();
    const int bllen = block.length();
    *blockSelection = nullptr;
    for (const Selection &range : context.selections) {
        const int selStart = range.cursor.selectionStart() - blpos;
        const int selEnd = range.cursor.selectionEnd() - blpos;
        if (selStart < bllen && selEnd > 0 && selEnd > selStart) {
            QTextLayout::FormatRange o;
            o.start = selStart;
            o.length = selEnd - selStart;
            o.format = range.format;
            out.append(o);
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            // A full-width selection needs no range, only the line it marks.
            const int rel = range.cursor.position() - blpos;
            QTextLayout::FormatRange o;
            if (LongBlock *lb = longAt(block.blockNumber())) {
                const LongBlock::Line l = lb->lineAt(block, rel);
                o.start = l.start;
                o.length = l.length;
            } else {
                const QTextLine l = block.layout()->lineForTextPosition(rel);
                o.start = l.textStart();
                o.length = l.textLength();
            }
            if (o.start + o.length == bllen - 1)
                ++o.length; // the line break too
            o.format = range.format;
            out.append(o);
        }
        if (selStart < 0 && selEnd >= 1)
            *blockSelection = &range.format;
    }
    return out;
}

void EditorLayout::drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                             const QRectF &clip) const
{
    const QTextLayout *tl = block.layout();
    QRectF r = tl->boundingRect();
    r.translate(tl->position());
    if (!block.isVisible() || (context.clip.isValid() && (r.bottom() < context.clip.y() || r.top() > context.clip.bottom())))
        return;
    const QTextBlockFormat bf = block.blockFormat();
    const QBrush bg = bf.background();
    if (bg != Qt::NoBrush) {
        QRectF rect = r;
        if (m_frame.page.width() <= 0)
            rect.setRight(docWidth() - m_frame.right);
        painter->save();
        painter->setBrushOrigin(r.topLeft());
        painter->fillRect(rect, bg);
        painter->restore();
    }
    const QTextCharFormat *blockSelection = nullptr;
    QList<QTextLayout::FormatRange> marks;
    const QList<QTextLayout::FormatRange> selections = selectionsIn(context, block, &blockSelection, &marks);
    if (tl->lineCount() > 0)
        ListMarker::draw(painter, block, tl->position() + tl->lineAt(0).naturalTextRect().topLeft(), context.palette,
                         blockSelection, m_frame.device);

    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    const QRectF textClip = context.clip.isValid() ? (context.clip & clip) : clip;
    // Marks first, so that the text and the selection are drawn over them.
    WavyUnderline::drawMarks(painter, *tl, 0, tl->lineCount(), tl->position(), 0, marks, textClip,
                             m_frame.layoutFont());
    tl->draw(painter, QPointF(), selections, textClip);
    const int blpos = block.position();
    const int bllen = block.length();
    if ((context.cursorPosition >= blpos && context.cursorPosition < blpos + bllen)
        || (context.cursorPosition < -1 && !tl->preeditAreaText().isEmpty())) {
        int cpos = context.cursorPosition;
        if (cpos < -1)
            cpos = tl->preeditAreaPosition() - (cpos + 2);
        else
            cpos -= blpos;
        tl->drawCursor(painter, QPointF(), cpos, m_cursorWidth);
    }
    if (bf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        const qreal width = bf.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
        painter->setPen(context.palette.color(QPalette::Dark));
        const qreal y = block.length() == 1 ? r.top() + r.height() / 2 : r.bottom();
        const qreal middle = r.left() + r.width() / 2;
        painter->drawLine(QLineF(middle - width / 2, y, middle + width / 2, y));
    }
    painter->setPen(oldPen);
}

void EditorLayout::drawLong(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                            const QRectF &clip) const
{
    const int number = block.blockNumber();
    LongBlock *lb = longAt(number);
    const qreal y = top(number);
    {
        const LongWork work(this, lb->charsToY(clip.bottom() - y));
        lb->layOutToY(block, clip.bottom() - y);
    }
    syncLong(number, block, lb);
    const QPointF origin(m_frame.left, y);

    const QTextBlockFormat bf = block.blockFormat();
    const QBrush bg = bf.background();
    if (bg != Qt::NoBrush) {
        const LineSetup &s = lb->setup();
        painter->save();
        painter->setBrushOrigin(origin);
        painter->fillRect(QRectF(origin.x() + s.left, y, s.width, lb->height()) & clip, bg);
        painter->restore();
    }
    const QTextCharFormat *blockSelection = nullptr;
    QList<QTextLayout::FormatRange> marks;
    const QList<QTextLayout::FormatRange> selections = selectionsIn(context, block, &blockSelection, &marks);
    if (y >= clip.top() - 100) {
        const LongBlock::Line first = lb->lineAt(block, 0);
        ListMarker::draw(painter, block, origin + first.rect.topLeft(), context.palette, blockSelection,
                         m_frame.device);
    }
    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    const int blpos = block.position();
    const int cursor = context.cursorPosition >= blpos && context.cursorPosition < blpos + block.length()
                           ? context.cursorPosition - blpos
                           : -1;
    // Marks first, so that the selection is drawn over them.
    lb->drawMarks(painter, origin, marks, clip);
    lb->draw(painter, origin, selections, clip, cursor, m_cursorWidth);
    painter->setPen(oldPen);
}

void EditorLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (document()->pageSize().isNull())
        return;
    const qreal width = qMax(docWidth(), context.clip.isValid() ? context.clip.right() : 0.0);
    const QTextFrameFormat ff = document()->rootFrame()->frameFormat();
    // Not cut at the document's height: paragraphs laid out while drawing may make it taller.
    const QRectF frameClip = QRectF(0, 0, width, qMax(docHeight(), qreal(INT_MAX) / 2))
                                 .adjusted(m_frame.left, 0, -m_frame.right, 0); // edges as laid out (zoomed)
    const QBrush bg = ff.background();
    if (bg != Qt::NoBrush && context.clip.isValid())
        painter->fillRect(context.clip, bg);
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, width, qreal(INT_MAX) / 2);

    // A paragraph ending right at the clip's top is drawn too, as Qt does: its ink may reach below.
    int first = blockAt(clip.top());
    while (first > 0 && top(first) >= clip.top())
        --first;
    QTextBlock b = document()->findBlockByNumber(first);
    const QScopedValueRollback<int> drawing(m_drawingFrom, b.isValid() ? b.blockNumber() : -1);
    for (; b.isValid(); b = b.next()) {
        const int number = b.blockNumber();
        if (top(number) > clip.bottom())
            break;
        if (longAt(number)) {
            drawLong(painter, context, b, frameClip & clip);
        } else {
            ensureLaidOut(b);
            drawBlock(painter, context, b, frameClip);
        }
    }
    sizeMayHaveChanged();
}

// ---- questions about positions ----------------------------------------------------------------

QTextBlock EditorLayout::laidOutBlockAt(qreal y) const
{
    // Laying a paragraph out may change its height and so which paragraph holds y.
    int number = blockAt(y);
    for (int tries = 0; tries < 64; ++tries) {
        const QTextBlock b = document()->findBlockByNumber(number);
        if (!longAt(number))
            ensureLaidOut(b);
        const int again = blockAt(y);
        if (again == number)
            return b;
        number = again;
    }
    return document()->findBlockByNumber(number);
}

int EditorLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument *doc = document();
    if (doc->pageSize().isNull())
        return accuracy == Qt::ExactHit ? -1 : 0;
    QTextBlock b = laidOutBlockAt(point.y());
    if (!b.isValid())
        return accuracy == Qt::ExactHit ? -1 : 0;
    // A point on a paragraph's bottom edge belongs to that paragraph, not the next.
    const QTextBlock prev = b.previous();
    if (prev.isValid() && point.y() <= top(b.blockNumber()) - m_info[size_t(b.blockNumber())].gap) {
        b = prev;
        if (!longAt(b.blockNumber()))
            ensureLaidOut(b);
    }
    const int number = b.blockNumber();
    bool exact = false;
    int position = b.position();
    if (LongBlock *lb = longAt(number)) {
        const qreal rel = point.y() - top(number);
        if (rel > lb->height() && lb->complete()) {
            position += b.length();
        } else if (rel >= 0) {
            const LongWork work(this, lb->charsToY(rel));
            position += lb->hitTest(b, QPointF(point.x() - m_frame.left, rel), accuracy == Qt::ExactHit, &exact);
        }
    } else {
        const QTextLayout *tl = b.layout();
        const QRectF textRect = tl->boundingRect().translated(tl->position());
        if (point.y() > textRect.bottom()) {
            position += b.length();
        } else if (point.y() >= textRect.top()) {
            const QPointF pos = point - tl->position();
            int off = 0;
            for (int i = 0; i < tl->lineCount(); ++i) {
                const QTextLine line = tl->lineAt(i);
                const QRectF lr = line.naturalTextRect();
                if (lr.top() > pos.y()) {
                    off = qMin(off, line.textStart());
                } else if (lr.bottom() <= pos.y()) {
                    off = qMax(off, line.textStart() + line.textLength());
                } else {
                    exact = lr.left() <= pos.x() && lr.right() >= pos.x();
                    off = line.xToCursor(pos.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                            : QTextLine::CursorBetweenCharacters);
                    break;
                }
            }
            position += off;
        }
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    return qBound(0, position, doc->rootFrame()->lastPosition());
}

int EditorLayout::characterAt(const QPointF &point) const
{
    const int gap = qMax(0, hitTest(point, Qt::FuzzyHit));
    const QTextBlock b = document()->findBlock(gap);
    if (!b.isValid())
        return gap;
    const int number = b.blockNumber();
    if (LongBlock *lb = longAt(number)) {
        bool exact = false;
        const qreal rel = qMax(0.0, point.y() - top(number));
        return b.position() + lb->hitTest(b, QPointF(point.x() - m_frame.left, rel), true, &exact);
    }
    ensureLaidOut(b);
    const QTextLayout *tl = b.layout();
    if (tl->lineCount() == 0)
        return gap;
    return LaidOutLines::characterIn(b, point - tl->position());
}

void EditorLayout::exactAbove(int number) const
{
    settle();
    for (const auto &[n, lb] : m_long) {
        if (n >= number)
            break;
        if (!lb->complete()) {
            const QTextBlock b = document()->findBlockByNumber(n);
            const LongWork work(this, lb->charsTo(INT_MAX));
            lb->layOutAll(b);
            syncLong(n, b, lb.get());
        }
    }
    if (m_estimatedChars > 0) {
        qint64 budget = 4 * ExactCountChars;
        QTextBlock b = document()->begin();
        for (int i = 0; i < number && b.isValid() && budget > 0; ++i, b = b.next())
            if (m_info[size_t(i)].state == Estimated) {
                budget -= m_info[size_t(i)].chars;
                measure(b, i);
            }
    }
}

QRectF EditorLayout::caretRect(int position) const
{
    const QTextBlock b = document()->findBlock(position);
    if (!b.isValid() || document()->pageSize().isNull())
        return QRectF();
    const int number = b.blockNumber();
    // Where the caret stands depends on every paragraph above it.
    exactAbove(number);
    const int rel = position - b.position();
    if (LongBlock *lb = longAt(number)) {
        const LongWork work(this, lb->charsTo(rel));
        const LongBlock::Line l = lb->lineAt(b, rel);
        syncLong(number, b, lb);
        return QRectF(m_frame.left + l.cursorX, top(number) + l.rect.y(), m_cursorWidth, l.rect.height());
    }
    ensureLaidOut(b);
    const QTextLayout *tl = b.layout();
    const QTextLine line = tl->lineForTextPosition(rel);
    const QPointF at = tl->position();
    if (!line.isValid())
        return QRectF(at.x(), at.y(), m_cursorWidth, 10);
    return QRectF(at.x() + line.cursorToX(rel), at.y() + line.y(), m_cursorWidth, line.height());
}

QRectF EditorLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (document()->pageSize().isNull() || !block.isValid() || !block.isVisible())
        return QRectF();
    const int number = block.blockNumber();
    if (LongBlock *lb = longAt(number))
        return QRectF(m_frame.left, top(number), qMax(0.0, m_frame.contentWidth), lb->height());
    ensureLaidOut(block);
    QRectF r = block.layout()->boundingRect();
    r.moveTopLeft(QPointF(m_frame.left, top(number)));
    return r;
}

QRectF EditorLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (document()->pageSize().isNull())
        return QRectF();
    if (frame == document()->rootFrame())
        return QRectF(0, 0, docWidth(), docHeight());
    const QRectF first = blockBoundingRect(document()->findBlock(frame->firstPosition()));
    const QRectF last = blockBoundingRect(document()->findBlock(frame->lastPosition()));
    return first | last;
}

QSizeF EditorLayout::documentSize() const
{
    if (document()->pageSize().isNull())
        return QSizeF();
    // Many paragraphs to count again (a large file arriving, its window settling on a width):
    // counted once the width has settled, the old heights standing in until then.
    if (m_freshEnd - m_freshFirst > DeferredCountBlocks) {
        if (!m_countTimer.isActive())
            m_countTimer.start(0, const_cast<EditorLayout *>(this));
        return QSizeF(docWidth(), docHeight());
    }
    // Long paragraphs stay estimated until shown or counted (new room must not lay them out whole).
    ensureCounted(false);
    return QSizeF(docWidth(), docHeight());
}

int EditorLayout::pageCount() const
{
    const qreal pageHeight = document()->pageSize().height();
    if (pageHeight <= 0)
        return 1;
    return qMax(1, int(std::ceil(docHeight() / pageHeight)));
}

int EditorLayout::lineCount() const
{
    const QTextDocument *doc = document();
    if (doc->pageSize().isNull())
        return doc->blockCount();
    ensureCounted();
    return doc->lineCount();
}

int EditorLayout::lineOfPosition(int position) const
{
    const QTextDocument *doc = document();
    const QTextBlock b = doc->findBlock(position);
    if (!b.isValid())
        return 0;
    if (doc->pageSize().isNull())
        return b.blockNumber();
    ensureCounted();
    const int line = b.firstLineNumber();
    const int rel = position - b.position();
    if (LongBlock *lb = longAt(b.blockNumber())) {
        const LongWork work(this, lb->charsTo(rel));
        const int within = lb->lineAt(b, rel).number;
        syncLong(b.blockNumber(), b, lb);
        return line + within;
    }
    ensureLaidOut(b);
    const QTextLayout *tl = b.layout();
    const QTextLine l = tl->lineForTextPosition(rel);
    return line + (l.isValid() ? l.lineNumber() : qMax(0, tl->lineCount() - 1));
}

int EditorLayout::lineStartPosition(int line) const
{
    const QTextDocument *doc = document();
    if (line < 0)
        return -1;
    if (doc->pageSize().isNull()) {
        const QTextBlock b = doc->findBlockByNumber(line);
        return b.isValid() ? b.position() : -1;
    }
    ensureCounted();
    const QTextBlock b = doc->findBlockByLineNumber(line);
    if (!b.isValid())
        return -1;
    const int within = line - b.firstLineNumber();
    if (LongBlock *lb = longAt(b.blockNumber())) {
        const LongWork work(this, lb->charsToLine(within));
        const int offset = lb->lineStart(b, within);
        syncLong(b.blockNumber(), b, lb);
        return offset < 0 ? -1 : b.position() + offset;
    }
    ensureLaidOut(b);
    const QTextLayout *tl = b.layout();
    return b.position() + tl->lineAt(qBound(0, within, tl->lineCount() - 1)).textStart();
}
