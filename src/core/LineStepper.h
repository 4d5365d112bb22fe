#pragma once
#include <QStringView>
#include <QTextFormat>
#include <QTextLayout>
#include <QTextOption>

// What the lines of one paragraph are laid out with: the paragraph's text option, its left edge
// and width inside the frame, and the formats its line heights come from.
struct LineSetup {
    QTextOption option;
    qreal left = 0;        // the lines' left edge, relative to the frame's content edge
    qreal width = 0;       // room for a line
    qreal textIndent = 0;  // the first line's indent
    bool rightToLeft = false;
    QTextBlockFormat format;
    qreal scaling = 1;     // device dpi over the default dpi

    bool operator==(const LineSetup &other) const;
};

// Text options that lay out the same lines.
bool sameOption(const QTextOption &a, const QTextOption &b);

// Creates and places the lines of a text layout one after another, as the rich-text control
// places a paragraph's lines: the first line indented, each line filled by LineBreaker, line
// heights from the paragraph format. Positions are relative to the paragraph's top.
class LineStepper {
public:
    // `firstLineOfParagraph` says whether the layout's first line is the paragraph's first.
    LineStepper(QTextLayout &layout, const LineSetup &setup, QStringView text, bool firstLineOfParagraph,
                qreal top = 0);

    // Lays out the next line; false when the text is used up. The layout must be inside
    // beginLayout()/endLayout().
    bool next();
    QTextLine line() const { return m_line; }
    // The top of the next line.
    qreal y() const { return m_y; }
    // The paragraph's bottom if it ended after the last line.
    qreal end() const { return qMax(m_y, m_bottom); }
    // The widest line's right edge, relative to the frame's content edge.
    qreal rightEdge() const { return m_rightEdge; }

private:
    QTextLayout &m_layout;
    LineSetup m_setup;
    QStringView m_text;
    QTextLine m_line;
    bool m_first;
    bool m_wordOrAny;
    qreal m_y;
    qreal m_bottom;
    qreal m_rightEdge = 0;
};
