#pragma once
#include "core/RtfGroupState.h"
#include "core/RtfKeptPart.h"
#include "core/RtfNotesArea.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

class QTextDocument;
class RtfDocBuilder;
class RtfSink;
class RtfTokenizer;
struct RtfToken;
struct RtfTables;

// Reads the parts of a file outside its body text for the parser: footnotes, endnotes,
// headers, footers and comments have their paragraphs read by a builder of their own and
// leave an anchor in the text; text boxes are kept as their bytes; comment ranges mark the
// text between their start and end. Each part's group is kept byte for byte.
class RtfPartTracker {
public:
    static constexpr int NoChange = -2;

    RtfPartTracker(const RtfTokenizer *tok, RtfTables *tables, RtfSink *body);
    ~RtfPartTracker();

    // Destination word `kw` at the start of group `s`: true when this class reads the group.
    bool open(int kw, RtfGroupState &s);
    // A group that started a part (closed.part differs from parent.part) has ended.
    void close(const RtfGroupState &closed, const RtfGroupState &parent);
    // A word that places a frame paragraph (\posx, \absw ...): kept for the paragraph; false
    // for any other word.
    bool frameWord(int kw, const RtfToken &t, RtfParaState &p);
    // Where text goes: the body, or the part being read.
    RtfSink *sink() const { return m_sink; }
    // The comment range the text now belongs to (a format index, -1 for none) when the group
    // just closed changed it; NoChange otherwise.
    int takeCommentChange()
    {
        const int c = m_commentChange;
        m_commentChange = NoChange;
        return c;
    }
    // Puts what was read into `doc` after the body: the notes area and the page parts.
    void finish(QTextDocument *doc);

    // The plain text of a group's bytes, without its destination words and hidden groups.
    static QString plainText(QByteArrayView raw);

private:
    struct Open {
        RtfKeptPart::Kind kind = RtfKeptPart::Footnote;
        int word = 0;
        qsizetype start = 0;
        qsizetype end = -1; // known at opening for groups read as bytes only
        std::unique_ptr<QTextDocument> doc;
        std::unique_ptr<RtfDocBuilder> builder;
    };
    qsizetype groupStart() const;
    qsizetype groupEnd(qsizetype start) const;
    void closePart(int id, const RtfCharState &cs, const RtfParaState &ps, qsizetype end);
    void anchor(const RtfKeptPart &part, const RtfCharState &cs, const RtfParaState &ps, int key,
                const QString &mark);
    void updateSink();

    const RtfTokenizer *m_tok;
    RtfTables *m_tables;
    RtfSink *m_body;
    RtfSink *m_sink;
    std::vector<Open> m_open;      // by part id (RtfGroupState::part)
    std::vector<int> m_diverted;   // ids whose paragraphs are being read, innermost last
    std::vector<RtfNotesArea::Note> m_notes;
    QList<RtfKeptPart> m_pageParts;
    QString m_author, m_initials;  // of the comment about to come
    int m_counts[4] = {};          // notes read, by kind
    int m_keyBase = 0;
    int m_commentChange = NoChange;
};
