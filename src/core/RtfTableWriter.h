#pragma once
#include <QByteArray>
#include <QColor>
#include <functional>

class QTextBlock;
class QTextFrame;
class QTextTable;

// Writes the tables of a document as RTF tables (\trowd ... \cellx ... \cell ... \row), the
// form Word, LibreOffice, AbiWord and pandoc read as tables: a column span as a wider cell, a
// row span as \clvmgf and \clvmrg cells, nested tables with \itap, \nestcell and
// {\*\nesttableprops ... \nestrow}.
class RtfTableWriter {
public:
    // Writes one paragraph: `prefix` goes right after its \pard\plain, `end` ends it
    // ("\par", "\cell", "\nestcell").
    using BlockWriter = std::function<void(const QTextBlock &b, const QByteArray &prefix, const QByteArray &end)>;
    // The colour table index of a colour.
    using ColourIndex = std::function<int(const QColor &c)>;

    RtfTableWriter(QByteArray *out, BlockWriter block, ColourIndex colour)
        : m_out(out), m_block(std::move(block)), m_colour(std::move(colour)) {}

    // The paragraphs and tables of `frame`, in order.
    void frame(const QTextFrame *frame);

private:
    void table(const QTextTable *t, int depth);
    void cell(const QTextFrame *cellFrame, int first, int last, int depth, const QByteArray &end);
    QByteArray rowDefinition(const QTextTable *t, int row) const;

    QByteArray *m_out;
    BlockWriter m_block;
    ColourIndex m_colour;
    int m_depth = 0;
};
