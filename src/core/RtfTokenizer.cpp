#include "core/RtfTokenizer.h"
#include "core/HexDigits.h"

namespace {

constexpr int MaxWordLength = 32;
constexpr int MaxDigits = 10;

inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

RtfTokenizer::RtfTokenizer(const QByteArray &bytes, qsizetype from)
    : m_bytes(bytes),
      m_pos(m_bytes.constData() + qBound<qsizetype>(0, from, m_bytes.size())),
      m_end(m_bytes.constData() + m_bytes.size())
{
}

RtfToken RtfTokenizer::next()
{
    for (;;) {
        RtfToken t;
        if (readOne(t))
            return t;
    }
}

// False when the bytes read made no token (a malformed \'); the caller reads on.
bool RtfTokenizer::readOne(RtfToken &t)
{
    // Raw line ends carry no meaning in RTF.
    while (m_pos < m_end && (*m_pos == '\r' || *m_pos == '\n'))
        ++m_pos;
    if (m_pos >= m_end)
        return true;

    const char c = *m_pos;
    if (c == '{') {
        ++m_pos;
        t.type = RtfToken::GroupOpen;
        return true;
    }
    if (c == '}') {
        ++m_pos;
        t.type = RtfToken::GroupClose;
        return true;
    }
    if (c != '\\') {
        const char *start = m_pos;
        while (m_pos < m_end && *m_pos != '\\' && *m_pos != '{' && *m_pos != '}' && *m_pos != '\r'
               && *m_pos != '\n')
            ++m_pos;
        t.type = RtfToken::Text;
        t.data = start;
        t.length = m_pos - start;
        return true;
    }

    ++m_pos; // the backslash
    if (m_pos >= m_end)
        return true;
    const char s = *m_pos;
    if (!isLetter(s)) {
        ++m_pos;
        if (s == '\'') {
            int hi = m_pos < m_end ? hexDigitValue(*m_pos) : -1;
            if (hi < 0) // bad hex: drop the symbol, keep what follows
                return false;
            ++m_pos;
            const int lo = m_pos < m_end ? hexDigitValue(*m_pos) : -1;
            if (lo < 0) // one digit is no byte either
                return false;
            ++m_pos;
            t.type = RtfToken::Hex;
            t.hex = static_cast<unsigned char>(hi * 16 + lo);
            return true;
        }
        if (s == '\r' || s == '\n') {
            // Backslash before a line end is a paragraph mark.
            t.type = RtfToken::Word;
            t.word = "par";
            return true;
        }
        t.type = RtfToken::Symbol;
        t.symbol = s;
        return true;
    }

    const char *start = m_pos;
    while (m_pos < m_end && isLetter(*m_pos))
        ++m_pos;
    t.type = RtfToken::Word;
    t.word = std::string_view(start, size_t(qMin<qsizetype>(m_pos - start, MaxWordLength + 1)));

    bool negative = false;
    if (m_pos < m_end && *m_pos == '-' && m_pos + 1 < m_end && isDigit(m_pos[1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_end && isDigit(*m_pos)) {
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_end && isDigit(*m_pos)) {
            if (digits++ < MaxDigits)
                value = value * 10 + (*m_pos - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        t.param = int(qBound<qint64>(-2147483647LL, value, 2147483647LL));
        t.hasParam = true;
    }
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos;

    if (t.word == "bin") {
        const qsizetype n = qBound<qsizetype>(qsizetype(0), qsizetype(t.hasParam ? t.param : 0), qsizetype(m_end - m_pos));
        t.type = RtfToken::Binary;
        t.data = m_pos;
        t.length = n;
        m_pos += n;
    }
    return true;
}
