#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTextBlock>
#include <functional>

class QTextCharFormat;
class QTextDocument;

// Writes the parts RtfParts describes for the RTF writer: notes and comments from their
// paragraphs in the notes area, in the forms LibreOffice, AbiWord and pandoc read
// ({\footnote}, {\*\annotation}); text boxes, headers and footers as they were read; comment
// ranges as {\*\atrfstart}/{\*\atrfend}.
class RtfPartWriter {
public:
    using BlockWriter = std::function<void(const QTextBlock &)>;
    using RunWriter = std::function<void(QStringView)>;

    RtfPartWriter(const QTextDocument *doc, QByteArray *out, BlockWriter block);

    // The headers and footers, for the place before the body.
    QByteArray pageParts() const;
    // Whether `b` is a paragraph of the notes area, written with its note and not as body text.
    bool skipsBlock(const QTextBlock &b);
    // Whether fragments that are no part must be shown to fragment() too (a range is open).
    bool watching() const { return !m_openRange.isEmpty() || m_afterLabel; }
    // Before a fragment is written: closes and opens comment ranges. True when the fragment is
    // an anchor or a label and was written here; `run` writes text typed beyond its mark.
    bool fragment(const QTextCharFormat &f, QStringView text, const RunWriter &run);
    // After the body: closes a range still open.
    void finish();

private:
    void prepare();
    void note(const QTextCharFormat &f, int kind, int key);
    void range(const QString &ref);
    void escaped(const QString &s);

    const QTextDocument *m_doc;
    QByteArray *m_out;
    BlockWriter m_block;
    bool m_prepared = false;
    QHash<int, QList<QTextBlock>> m_noteBlocks; // key -> the note's paragraphs
    QSet<int> m_anchors;                        // keys with an anchor in the body
    QSet<int> m_written;                        // anchors written (a copy is not written twice)
    QSet<QString> m_rangesStarted;
    QString m_openRange;
    int m_writingNote = 0;
    bool m_afterLabel = false;
};
