#pragma once
#include "core/BlockHeights.h"
#include "core/FrameGeometry.h"
#include "core/LineStepper.h"
#include "core/WidthBound.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QHash>
#include <QTextBlock>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class LongBlock;

// The editor's document layout. It places paragraphs as the rich-text control's own layout does
// (margins, indents, lists, alignment, line heights, inline images) but lays out only what is
// looked at: the paragraphs in view and those a caller asks about. The others keep a height and a
// line count, exact when a quick measure shows the paragraph fits on its line, estimated
// otherwise until it is laid out; in a document with few such paragraphs all are laid out when a
// count is asked for. Paragraphs longer than LongBlockChars (in a wrapped document) are laid out
// a few thousand characters at a time (LongBlock) and never through the paragraph's own
// QTextLayout, so typing in them costs the lines around the caret, not the paragraph.
class EditorLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)
    // Read by QTextEdit when it does not wrap: aligned text gets the viewport's width as its page.
    Q_PROPERTY(bool contentHasAlignment READ contentHasAlignment)
public:
    static constexpr int LongBlockChars = 16384;
    // Paragraphs waiting to be laid out that are counted exactly when a count is asked for.
    static constexpr int ExactCountChars = 256 * 1024;
    static constexpr size_t MaxEstimatedHints = 1024;
    // Paragraphs to count again above which the document's size waits for the event loop.
    static constexpr int DeferredCountBlocks = 1000;

    explicit EditorLayout(QTextDocument *doc);
    ~EditorLayout() override;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Lays everything out again, after the paint device's resolution changed (zoom).
    void relayout();

    int cursorWidth() const { return m_cursorWidth; }
    // Some paragraph laid out since the last full layout is centred, right-aligned or justified.
    bool contentHasAlignment() const;
    void setCursorWidth(int width) { m_cursorWidth = width; }

    // Laid-out lines, wrapped ones included; document positions.
    int lineCount() const;
    int lineOfPosition(int position) const;
    // First position of a 0-based line; -1 past the last line.
    int lineStartPosition(int line) const;
    // The caret's rectangle at a position, in document coordinates; the paragraphs above are laid
    // out first, so that it is where the caret will be drawn.
    QRectF caretRect(int position) const;
    // The character under a point (the right half of a letter still means that letter).
    int characterAt(const QPointF &point) const;
    // Laid out in pieces rather than through the paragraph's own QTextLayout.
    bool isLong(const QTextBlock &block) const;
    bool hasLongBlocks() const { return !m_long.empty(); }
    // Told (true, then false) around a piece of layout work long enough for a busy cursor.
    void setLongWork(std::function<void(bool starting)> hook) { m_longWork = std::move(hook); }
    // View-only formats drawn over a paragraph's text (spelling marks), block-relative. They are
    // never part of the document: not saved, copied, printed or recorded.
    using Decorations = std::function<QList<QTextLayout::FormatRange>(const QTextBlock &block)>;
    void setDecorations(Decorations decorations) { m_decorations = std::move(decorations); }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent *event) override;

private:
    enum State : quint8 { Fresh, Counted, Estimated, Measured };
    struct Info {
        float gap = 0;      // room above the paragraph (collapsed margins)
        float content = 0;  // the paragraph's own height
        float right = 0;    // right edge of its widest line
        int chars = 0;
        int lines = 1;      // as the document holds it
        State state = Fresh;
    };
    void resetAll();
    void splice(int from, int charsRemoved, int charsAdded);
    LongBlock *longAt(int number) const;
    void setHeight(int number, const QTextBlock &block, qreal content, int lines, State state) const;
    void estimate(const QTextBlock &block, int number) const;
    void setRight(int number, qreal right) const;
    void syncLong(int number, const QTextBlock &block, const LongBlock *lb) const;
    void count(const QTextBlock &block, int number) const;
    void record(const QTextBlock &block, int number, const std::optional<WidthBound::Measure> &m) const;
    void countRun(int first, int end) const;
    void countFresh() const;
    void measure(const QTextBlock &block, int number) const;
    void ensureLaidOut(const QTextBlock &block) const;
    // Exact heights for the paragraphs above one (within a generous budget).
    void exactAbove(int number) const;
    // Counts what is new and brings long paragraphs into step after an edit: cheap.
    void settle() const;
    // settle(), then lays out whatever is estimated when that is little (long paragraphs too
    // unless told not to).
    void ensureCounted(bool longOnes = true) const;
    qreal top(int number) const;
    int blockAt(qreal y) const;
    QTextBlock laidOutBlockAt(qreal y) const;
    qreal docHeight() const;
    qreal docWidth() const;
    void sizeMayHaveChanged() const;
    void drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip) const;
    void drawLong(QPainter *painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip) const;
    // The ranges the layout draws as selections; with `marks`, wavy underlines (which the layout
    // draws itself, under the text) go there instead.
    QList<QTextLayout::FormatRange> selectionsIn(const PaintContext &context, const QTextBlock &block,
                                                 const QTextCharFormat **blockSelection,
                                                 QList<QTextLayout::FormatRange> *marks = nullptr) const;

    // Starts the long-work hook when `chars` is large; ends it when the scope ends.
    class LongWork {
    public:
        LongWork(const EditorLayout *layout, qint64 chars);
        ~LongWork();
    private:
        const EditorLayout *m_layout;
        bool m_on;
    };
    static constexpr qint64 LongWorkChars = 1024 * 1024;

    std::function<void(bool)> m_longWork;
    Decorations m_decorations;
    int m_cursorWidth = 1;
    enum class Alignment : quint8 { Unknown, None, Some };
    mutable Alignment m_alignment = Alignment::Unknown;
    FrameGeometry m_frame;
    mutable std::vector<Info> m_info;
    mutable BlockHeights m_heights;
    mutable std::map<int, std::unique_ptr<LongBlock>> m_long;
    mutable WidthBound m_bound;
    qreal m_lineHeight = 0;               // of the default font, for estimates
    qreal m_averageAdvance = 0;
    mutable int m_chars = 0;       // the document's length when last told of a change
    mutable int m_freshFirst = 0;  // blocks [m_freshFirst, m_freshEnd) may be Fresh
    mutable int m_freshEnd = 0;
    mutable qint64 m_estimatedChars = 0;
    // Blocks that became estimated since the last exact count, so that one edit deep in a long
    // document is found without walking every block before it. A number may have moved since;
    // when the hints do not account for every estimate, the blocks are walked after all.
    mutable std::vector<int> m_estimatedHints;
    mutable QSizeF m_reportedSize;
    mutable float m_maxRight = 0; // the widest line's right edge
    mutable bool m_rightDirty = false; // every run's widest to be found again
    bool m_advancesStale = true;       // the width tables are for other fonts or another device
    static constexpr size_t RightChunk = 1024;
    mutable std::vector<float> m_chunkRight;  // the widest right edge of each run of paragraphs
    mutable std::vector<quint8> m_chunkDirty; // runs whose widest is to be found again
    mutable QBasicTimer m_sizeTimer;
    mutable QBasicTimer m_countTimer;
    // The top of what moved since the last repaint asked for (a paragraph found taller or
    // shorter once laid out); INT_MAX when nothing did.
    mutable qreal m_movedFrom = qreal(INT_MAX);
    int m_drawingFrom = -1; // the first paragraph of the drawing under way
};
