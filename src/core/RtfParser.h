#pragma once
#include "core/RtfDestinations.h"
#include "core/RtfGroupState.h"
#include "core/RtfPartTracker.h"
#include "core/RtfRowReader.h"
#include "core/RtfSink.h"
#include "core/RtfTables.h"
#include "core/RtfTextDecoder.h"
#include "core/RtfTokenizer.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Reads the tokens of an RTF file: the header tables into RtfTables, the body into a sink.
// Keeps a bounded stack of group states and decides where each word and text goes; what it
// does not understand it skips. Other destinations than body text go to RtfDestinations.
class RtfParser {
public:
    // Reads `rtf` from offset `from`, where its first group opens.
    RtfParser(const QByteArray &rtf, qsizetype from, RtfTables *tables, RtfSink *sink);
    void run();
    // Footnotes, headers, comments ... read with the body; finish() puts them in the document.
    RtfPartTracker &parts() { return m_parts; }

    using Dest = RtfGroupState::Dest;

private:
    using State = RtfGroupState;

    State &top() { return m_stack.back(); }
    void groupOpen();
    void partClosed(const State &closed);
    void groupClose();
    void onWord(const RtfToken &t);
    void onSymbol(char c);
    void onText(const char *p, qsizetype n);
    void onHexByte(unsigned char b);
    void onBinary(const char *p, qsizetype n);
    void textWord(int kw, const RtfToken &t);
    void addTab(bool withKind, const RtfToken &t);

    void output(const QChar *chars, qsizetype n);
    void outputChar(char16_t c) { const QChar q(c); output(&q, 1); }
    void flushBytes()
    {
        if (!m_decoder.isEmpty())
            flushPending();
    }
    void flushPending();
    int currentCodePage() const;
    Dest parentDest() const; // of the group the top group opened in

    RtfTokenizer m_tok;
    RtfTables *m_tables;
    RtfSink *m_sink;
    RtfDestinations m_destinations;
    RtfPartTracker m_parts;
    RtfRowReader m_rows;         // table row properties
    RtfTextDecoder m_decoder;    // \'hh bytes waiting to be decoded together
    std::vector<State> m_stack;
    int m_skipDepth = 0;         // groups inside a skipped group
    // Groups beyond the nesting cap: the states they opened in, each with how many groups in
    // a row opened in it.
    std::vector<std::pair<State, int>> m_overflow;
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_ucSkip = 0;
    int m_ansiCodePage = 1252;
    QString m_buffer;
};
