#include "spell/clsSpellWords.h"

#include <QBuffer>
#include <QIODevice>

namespace {

int16_t int16At(const QByteArray &b, qsizetype at)
{
    return int16_t(uint16_t(uint8_t(b[at])) | uint16_t(uint8_t(b[at + 1])) << 8);
}

// The sound digit of an upper-case character, 0 for the uncoded ones.
char soundDigit(QChar c)
{
    switch (c.unicode()) {
    case 'B': case 'F': case 'P': case 'V':
        return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z':
        return '2';
    case 'D': case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M': case 'N':
        return '5';
    case 'R':
        return '6';
    default:
        return 0;
    }
}

QChar upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= 'a' && u <= 'z' ? QChar(u - 32) : c;
    return c.toUpper();
}

} // namespace

std::array<char, 4> clsSpellWords::soundCode(const QString &sWord)
{
    std::array<char, 4> code = {'z', '0', '0', '0'};
    if (sWord.isEmpty())
        return code;
    const QChar first = upper(sWord[0]);
    if (first >= u'A' && first <= u'Z')
        code[0] = char(first.unicode());
    QChar previous;  // the first character never counts as previous
    int next = 1;    // 0-based position of the next digit
    for (qsizetype i = 1; i < sWord.size() && next <= 3; ++i) {
        const QChar c = upper(sWord[i]);
        if (c == previous)
            continue;
        if (const char digit = soundDigit(c))
            code[size_t(next++)] = digit;
        previous = c;
    }
    return code;
}

clsSpellWords::clsSpellWords() : m_index(IndexEntries) {}

void clsSpellWords::LoadFromFile(QIODevice &file)
{
    m_allWords.reset();
    const QByteArray head = file.read(4);
    if (head.size() < 4)
        return;
    const qint32 n = qint32(uint32_t(uint8_t(head[0])) | uint32_t(uint8_t(head[1])) << 8
                            | uint32_t(uint8_t(head[2])) << 16 | uint32_t(uint8_t(head[3])) << 24);

    const QByteArray index = file.read(qint64(IndexEntries) * IndexRecord);
    for (int r = 0; (r + 1) * IndexRecord <= index.size(); ++r) {
        const qsizetype at = qsizetype(r) * IndexRecord;
        SoundexEntry &e = m_index[size_t(r)];
        e.Count = int16At(index, at);
        e.BlockNumber = uint8_t(index[at + 2]);
        e.Start = int16At(index, at + 3);
        e.Length = int16At(index, at + 5);
    }
    if (index.size() < qsizetype(IndexEntries) * IndexRecord)
        return;

    const QByteArray table = file.read(qint64(Codes) * TableRecord);
    for (int c = 0; (c + 1) * TableRecord <= table.size(); ++c)
        for (int k = 0; k < TableRecord; ++k)
            m_table[size_t(c)][size_t(k)] = uint8_t(table[c * TableRecord + k]);
    if (table.size() < qsizetype(Codes) * TableRecord)
        return;

    const int blocks = n < 0 ? 0 : (n > MaxBlocks ? MaxBlocks : int(n));
    m_blocks.reserve(size_t(blocks));
    for (int b = 0; b < blocks; ++b) {
        clsSpellBlock block;
        if (!block.LoadFromFile(file))
            break;
        m_blocks.push_back(std::move(block));
    }
}

QString clsSpellWords::Soundex(const QString &sWord)
{
    const std::array<char, 4> c = soundCode(sWord);
    return QString::fromLatin1(c.data(), 4);
}

int clsSpellWords::IndexNumber(int L, int d1, int d2, int d3)
{
    return (L - 1) + Letters * (d1 + Digits * (d2 + Digits * d3));
}

std::optional<clsSpellWords::Group> clsSpellWords::groupOf(const QString &sWord) const
{
    const std::array<char, 4> code = soundCode(sWord);
    const int L = code[0] - 64;
    if (L < 1 || L > Letters)
        return std::nullopt;
    const SoundexEntry &e = m_index[size_t(IndexNumber(L, code[1] - '0', code[2] - '0', code[3] - '0'))];
    if (e.Count <= 0 || e.BlockNumber < 1 || e.BlockNumber > BlockCount()
        || !clsSpellBlock::RangeFits(e.Start, e.Length))
        return std::nullopt;
    return Group{&Block(e.BlockNumber), e.Start, e.Length};
}

std::optional<QStringList> clsSpellWords::GetListFromWord(const QString &sWord) const
{
    const std::optional<Group> g = groupOf(sWord);
    if (!g)
        return std::nullopt;
    return g->block->GetList(sWord[0].toLower(), g->start, g->length, *this);
}

bool clsSpellWords::Contains(const QString &sWord) const
{
    const std::optional<Group> g = groupOf(sWord);
    if (!g)
        return false;
    // Stored letters are single bytes; a longer word than the decoder keeps is never stored.
    if (sWord.size() > clsSpellBlock::MaxWord)
        return false;
    char lower[clsSpellBlock::MaxWord];
    for (qsizetype i = 0; i < sWord.size(); ++i) {
        char16_t u = sWord[i].unicode();
        if (u > 0x7F)
            return false;
        if (u >= 'A' && u <= 'Z')
            u += 32;
        lower[i] = char(u);
    }
    return g->block->HasWord(QByteArrayView(lower, sWord.size()), g->start, g->length, *this);
}

bool clsSpellWords::HoldsWords() const
{
    for (const SoundexEntry &e : m_index)
        if (e.Count > 0 && e.BlockNumber >= 1 && e.BlockNumber <= BlockCount() && e.Length >= 0
            && clsSpellBlock::RangeFits(e.Start, e.Length))
            return true;
    return false;
}

const QStringList &clsSpellWords::AllWords() const
{
    if (!m_allWords) {
        QStringList all;
        for (int number = 0; number < IndexEntries; ++number) {
            const SoundexEntry &e = m_index[size_t(number)];
            if (e.Count > 0 && e.BlockNumber >= 1 && e.BlockNumber <= BlockCount()
                && clsSpellBlock::RangeFits(e.Start, e.Length))
                all += Block(e.BlockNumber).GetList(QChar(u'a' + number % Letters), e.Start, e.Length, *this);
        }
        m_allWords = std::move(all);
    }
    return *m_allWords;
}

QString clsSpellWords::LayoutProblem(const QByteArray &bytes)
{
    if (bytes.size() < BlocksOffset)
        return QStringLiteral("it is too short for the index and letter table");
    const qint32 n = qint32(uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8
                            | uint32_t(uint8_t(bytes[2])) << 16 | uint32_t(uint8_t(bytes[3])) << 24);
    if (n < 0 || n > MaxBlocks || bytes.size() != BlocksOffset + qint64(n) * clsSpellBlock::Size)
        return QStringLiteral("its size does not match its number of blocks");
    clsSpellWords words;
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    words.LoadFromFile(file);
    for (int code = 1; code <= Codes; ++code)
        if (words.m_table[size_t(code - 1)][0] > MaxSequence)
            return QStringLiteral("its letter table is not valid");
    for (int r = 0; r < IndexEntries; ++r) {
        const SoundexEntry &e = words.m_index[size_t(r)];
        if (e.Count <= 0)
            continue;
        if (e.BlockNumber < 1 || e.BlockNumber > n || e.Length < 0 || !clsSpellBlock::RangeFits(e.Start, e.Length))
            return QStringLiteral("its index points outside its words");
        // Record r is letter r % 26 and three digits; its words must have that sound code.
        const QString code = QChar(u'A' + r % Letters) + QString::number(r / Letters % Digits)
                             + QString::number(r / (Letters * Digits) % Digits)
                             + QString::number(r / (Letters * Digits * Digits));
        const QStringList list = words.Block(e.BlockNumber).GetList(code[0].toLower(), e.Start, e.Length, words);
        if (list.isEmpty() || Soundex(list.first()) != code)
            return QStringLiteral("its words are not filed under their sound codes");
    }
    return {};
}

void clsSpellWords::setCompress(int code, int size, const std::array<unsigned char, MaxSequence> &letters)
{
    m_allWords.reset();
    if (code < 1 || code > Codes)
        return;
    auto &rec = m_table[size_t(code - 1)];
    rec[0] = uint8_t(size);
    for (int k = 0; k < MaxSequence; ++k)
        rec[size_t(k + 1)] = letters[size_t(k)];
}
