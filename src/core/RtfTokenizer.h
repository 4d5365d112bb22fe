#pragma once
#include <QByteArray>
#include <string_view>

// Splits RTF bytes into tokens. Works on the bytes in place (no allocation per token) and
// bounds everything a hostile file could inflate: parameters are clamped to 32 bits, a word
// keeps at most 32 letters, \bin never reads past the end.
struct RtfToken {
    enum Type { End, GroupOpen, GroupClose, Word, Symbol, Hex, Text, Binary };
    Type type = End;
    std::string_view word;    // Word: the letters
    int param = 0;            // Word: the parameter (0 when absent)
    bool hasParam = false;
    char symbol = 0;          // Symbol: the character after the backslash
    unsigned char hex = 0;    // Hex: the byte of \'hh
    const char *data = nullptr; // Text, Binary: the bytes
    qsizetype length = 0;

    // The parameter limited to [lo, hi]: what a word's parameter may be used for, so that no
    // arithmetic on it can overflow.
    int paramIn(int lo, int hi) const { return qBound(lo, param, hi); }
};

class RtfTokenizer {
public:
    // Reads `bytes` from offset `from`. Keeps its own reference to them: tokens point into
    // the bytes, which must live as long as the tokenizer, whatever the caller passed.
    explicit RtfTokenizer(const QByteArray &bytes, qsizetype from = 0);
    RtfToken next();
    bool atEnd() const { return m_pos >= m_end; }
    // Where the next token starts, as an offset into bytes().
    qsizetype offset() const { return m_pos - m_bytes.constData(); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    bool readOne(RtfToken &t);

    const QByteArray m_bytes;
    const char *m_pos;
    const char *m_end;
};
