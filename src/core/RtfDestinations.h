#pragma once
#include "core/RtfFields.h"
#include "core/RtfGroupState.h"
#include "core/RtfPictures.h"
#include "core/RtfSink.h"
#include "core/RtfStyleSheet.h"
#include "core/RtfTableReader.h"
#include "core/RtfTokenizer.h"

// The destinations other than body text: decides where a group's content goes when it opens
// with a destination word, and passes the words and text of header tables, fields, {\pn},
// pictures and shapes to the classes that read them.
class RtfDestinations {
public:
    using Dest = RtfGroupState::Dest;

    RtfDestinations(RtfTables *tables, RtfSink *sink);

    // A destination word at the start of group `s`.
    void open(int kw, RtfGroupState &s);
    // A word inside a table, {\pn} or {\pict}; false when `s` is none of those.
    bool word(int kw, bool destination, const RtfToken &t, RtfGroupState &s);
    void shapeWord(int kw, const RtfToken &t) { m_pictures.shapeWord(kw, t); }
    // Text of a group that is neither body text nor list text. `inPicture`: the group's
    // parent is a picture.
    void text(const QChar *chars, qsizetype n, const RtfGroupState &s, bool inPicture);
    void pictureHex(const char *p, qsizetype n) { m_pictures.hexText(p, n); }
    void pictureBinary(const char *p, qsizetype n) { m_pictures.binary(p, n); }
    // Group `closed` has ended inside `parent`.
    void close(const RtfGroupState &closed, RtfGroupState &parent);

    // Where pictures and bookmarks go: the body, or the note or header being read.
    void setSink(RtfSink *sink) { m_sink = sink; }

    // The code page of the font table entry being read; 0 = the document's.
    int fontCodePage() const { return m_tableReader.fontCodePage(); }

private:
    RtfTables *m_tables;
    RtfSink *m_sink;
    RtfTableReader m_tableReader;
    RtfFields m_fields;
    RtfPictures m_pictures;
    RtfParaState m_pn; // the numbering of the {\pn} being read
    RtfStyleSheet m_styles;
    QString m_bookmarkName; // of the {\bkmkstart} or {\bkmkend} being read
};
