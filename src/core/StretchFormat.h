#pragma once
#include <QList>
#include <QString>
#include <QTextFormat>
#include <optional>

class QTextDocument;

// The formatting of a stretch of a document: the character formats of its characters, in runs,
// and the paragraph format and paragraph-mark format of every paragraph it touches, from the one
// holding its start to the one holding its end. With the stretch's characters that is enough to
// put the stretch back as it was, bullets and alignment included.
class StretchFormat {
public:
    // One set of formats for every character and paragraph; no characters, no character format.
    struct Uniform {
        std::optional<QTextCharFormat> chars;
        QTextBlockFormat block;
        QTextCharFormat mark;
    };

    // Reads document positions [from, to) (`to` below characterCount()); the characters go to
    // `raw` as the document holds them, paragraph breaks as U+2029.
    static StretchFormat capture(const QTextDocument *doc, int from, int to, QString *raw);

    // The formatting of `raw` (as capture gives it) where everything has the formats of `u`.
    static StretchFormat uniform(const QString &raw, const Uniform &u);
    // This stretch's one set of formats, when it has one; `raw` is its text.
    std::optional<Uniform> uniformFormat(const QString &raw) const;

    // Puts `raw` with this formatting in place of document positions [from, to), as one edit.
    void replace(QTextDocument *doc, int from, int to, const QString &raw) const;

    // Whether `other` holds the same formats, whatever order their properties were set in, and
    // no character names a table or frame (whose own format a stretch does not hold): a change
    // from one to the other changed nothing.
    bool sameAs(const StretchFormat &other) const;
    // The formatting of two adjacent stretches taken as one. The paragraph where they meet is
    // in both; it keeps its formats from `first` when `meetingFromFirst`, else from `second`.
    static StretchFormat joined(const StretchFormat &first, const StretchFormat &second, bool meetingFromFirst);

    // List membership is a number that only means something in its own document. A copy kept
    // in another document sets it aside (stashed) and gets it back when read (unstashed).
    StretchFormat stashed() const;
    StretchFormat unstashed() const;

    qsizetype bytesHeld() const;

private:
    struct Run {
        int length = 0; // characters, paragraph breaks not counted
        QTextCharFormat format;
    };
    struct Paragraphs {
        int count = 0;
        QTextBlockFormat block;
        QTextCharFormat mark;
    };
    void addRun(int length, const QTextCharFormat &format);
    void addParagraph(const QTextBlockFormat &block, const QTextCharFormat &mark, int count = 1);
    template <typename F> StretchFormat mapped(F f) const;

    QList<Run> m_runs;
    QList<Paragraphs> m_paragraphs;
};
