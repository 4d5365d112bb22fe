#pragma once
#include "core/LineStepper.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextBlock;

// The lines of one very long paragraph, laid out a few thousand characters at a time so that an
// edit re-lays out only the lines around it and drawing only the lines in view. Each chunk is a
// text layout of its own over a stretch of the paragraph that starts at a line start. After an
// edit the old lines behind it are kept: once the new lines fall into step with one of them, the
// rest are taken over as they are; until then they stand in as the estimate of what is left.
// Offsets are relative to the paragraph; y relative to its top.
class LongBlock {
public:
    static constexpr int ChunkChars = 1024;
    // Stretch laid out at a time to bring new lines into step with old ones.
    static constexpr int GapChars = 512;

    LongBlock(const LineSetup &setup, const QFont &font, const QPaintDevice *device, int length);

    // New room or formats: every line is laid out again; the old ones serve as the estimate.
    void setSetup(const LineSetup &setup, const QFont &font);
    void edit(int offset, int removed, int added);

    void layOutToY(const QTextBlock &block, qreal y);
    void layOutToOffset(const QTextBlock &block, int offset);
    void layOutToLine(const QTextBlock &block, int line);
    void layOutAll(const QTextBlock &block) { layOutToOffset(block, m_length); }
    // Lays out the lines between the laid-out ones and the old ones behind an edit, which usually
    // brings the two into step.
    void closeGap(const QTextBlock &block);

    const LineSetup &setup() const { return m_setup; }
    // Old lines from before an edit stand in for part of the paragraph.
    bool hasOldLines() const { return size_t(m_valid) < m_chunks.size(); }
    bool complete() const;
    // Characters still to lay out to reach an offset, a y or a line (the last two estimated).
    int charsTo(int offset) const { return qMax(0, qMin(offset, m_length) - validEnd()); }
    int charsToY(qreal y) const;
    int charsToLine(int line) const;
    // Laid-out height and lines plus an estimate of the rest.
    qreal height() const;
    int lineCount() const;
    // Characters neither laid out nor covered by old lines.
    int uncovered() const;
    // The widest laid-out line's right edge, relative to the frame's content edge.
    qreal rightEdge() const;

    struct Line {
        int start = 0;     // offset of its first character
        int length = 0;    // with trailing blanks
        int number = 0;    // within the paragraph
        QRectF rect;       // relative to the frame's content edge and the paragraph top
        qreal cursorX = 0; // x of the asked offset
    };
    // The line that holds `offset` (the last line for the paragraph's end).
    Line lineAt(const QTextBlock &block, int offset);
    // The first offset of paragraph line `line`; -1 past the last line.
    int lineStart(const QTextBlock &block, int line);
    // The offset nearest to a point; `exact` tells whether the point lies on the text.
    int hitTest(const QTextBlock &block, QPointF point, bool cursorOnCharacter, bool *exact);

    // `origin` is the frame's content edge at the paragraph's top in painter coordinates.
    void draw(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections,
              const QRectF &clip, int cursor, int cursorWidth);
    // Draws the wavy underlines of `marks` (sorted by start) on the lines in view, without the
    // layout's selection machinery, whose cost grows with the square of the ranges.
    void drawMarks(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &marks,
                   const QRectF &clip) const;

private:
    struct Piece;
    struct Chunk {
        std::shared_ptr<Piece> piece;
        int base = 0;     // offset of the piece's first character
        int first = 0;    // lines [first, last) of the piece belong to the paragraph
        int last = 0;
        qreal y = 0;      // top of line `first`
        int line0 = 0;    // paragraph line number of line `first`
        bool reusable = false;
        int start() const;
        int end() const;
        qreal height() const;
    };

    int validEnd() const;
    qreal validHeight() const;
    int validLines() const;
    // Lays out the lines after the laid-out ones; returns the characters newly laid out.
    int layOutNext(const QTextBlock &block, int chars = ChunkChars);
    bool adoptOldLines(int at);
    void renumber();
    int chunkHolding(int offset) const;
    void readParagraph(const QTextBlock &block);
    QString slice(const QTextBlock &block, int from, int length);
    QList<QTextLayout::FormatRange> formatsIn(const QTextBlock &block, int from, int to);
    qreal estimatedLineHeight() const;
    std::pair<int, qreal> uncoveredLines() const;
    qreal charsPerLine() const;

    LineSetup m_setup;
    QFont m_font;
    const QPaintDevice *m_device;
    int m_length;
    std::vector<Chunk> m_chunks; // laid-out chunks first, then old ones in order
    int m_valid = 0;
    QString m_text; // the paragraph's text and formats as of the last edit
    QList<QTextLayout::FormatRange> m_formats;
    bool m_readStale = true;
    int m_gapBudget = 0; // characters closeGap() may still lay out since the last edit
    struct Dropped {
        int lines = 0;
        qreal height = 0;
        int chars = 0;
    } m_dropped;         // the old lines edits took away from text not laid out again yet
    // From the lines before new room was given: characters per line and line height, scaled.
    qreal m_hintCharsPerLine = 0;
    qreal m_hintLineHeight = 0;
};
