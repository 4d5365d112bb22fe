#pragma once
#include <QString>
#include <QStringView>

class QTextDocument;

// Piecewise read access to a text in the editor's positions (0-based, a line break is CR LF),
// so that scans around one position never build the whole text of a long document.
// Over a string it hands out views into the caller's string (which must outlive the source);
// over a QTextDocument it hands out one paragraph at a time, with its CR LF (a long paragraph
// a stretch at a time).
class TextSource {
public:
    struct Stretch {
        QString text;        // a piece of the text holding the asked position
        qsizetype start = 0; // its position in the whole text
    };

    TextSource(QStringView text);
    TextSource(const QTextDocument *doc);

    qsizetype length() const { return m_length; }
    // A stretch holding `pos`; 0 <= pos < length().
    Stretch stretchAt(qsizetype pos) const;

private:
    QStringView m_text;
    const QTextDocument *m_doc = nullptr;
    qsizetype m_length = 0;
};
