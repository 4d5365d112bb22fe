#include "spell/clsSpellBlock.h"

#include "core/CodePage.h"
#include "spell/clsSpellWords.h"

#include <QIODevice>
#include <cstring>

clsSpellBlock::clsSpellBlock() : m_bytes(Size, '\0') {}

bool clsSpellBlock::LoadFromFile(QIODevice &file)
{
    QByteArray bytes = file.read(Size);
    if (bytes.size() != Size)
        return false;
    m_bytes = std::move(bytes);
    return true;
}

unsigned char clsSpellBlock::Block(int offset) const
{
    if (offset < 1 || offset > Size)
        return 0;
    return static_cast<unsigned char>(m_bytes[offset - 1]);
}

void clsSpellBlock::setBlock(int offset, unsigned char value)
{
    if (offset >= 1 && offset <= Size)
        m_bytes[offset - 1] = char(value);
}

bool clsSpellBlock::RangeFits(int nStart, int nLength)
{
    return nLength < 0 || (nStart >= 1 && nStart + nLength <= Size);
}

QStringList clsSpellBlock::GetList(QChar sLetter, int nStart, int nLength, const clsSpellWords &parent) const
{
    QStringList list;
    if (nLength < 0 || !RangeFits(nStart, nLength))
        return list;
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    QString word;
    for (int i = nStart; i <= nStart + nLength; ++i) {
        const unsigned char code = bytes[i - 1];
        if (code == 0) {
            list.append(sLetter + word);
            word.clear();
            continue;
        }
        const int size = parent.CompressSize(code);
        for (int k = 1; k <= size && word.size() < MaxWord - 1; ++k)
            word.append(CodePage::toUnicode(parent.CompressLetter(code, k)));
    }
    return list;
}

bool clsSpellBlock::HasWord(QByteArrayView word, int nStart, int nLength, const clsSpellWords &parent) const
{
    if (word.isEmpty() || nLength < 0 || !RangeFits(nStart, nLength))
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const unsigned char *p = bytes + nStart - 1;
    const unsigned char *end = bytes + nStart + nLength;  // one past the range
    const auto *want = reinterpret_cast<const unsigned char *>(word.data());
    const qsizetype wantSize = word.size();
    // The first letter is the group's; the caller's word starts with it.
    while (p < end) {
        qsizetype matched = 1;
        bool same = wantSize <= MaxWord;
        while (p < end && *p != 0 && same) {
            const int size = parent.CompressSize(*p);
            for (int k = 1; k <= size && same; ++k) {
                if (matched >= MaxWord)
                    break;  // the decoder drops letters past its buffer
                same = matched < wantSize && parent.CompressLetter(*p, k) == want[matched];
                ++matched;
            }
            ++p;
        }
        if (p >= end)
            return false;  // a word the range cuts off is no word
        if (*p != 0) {
            const void *zero = std::memchr(p, 0, size_t(end - p));
            if (!zero)
                return false;
            p = static_cast<const unsigned char *>(zero);
        } else if (same && matched == wantSize) {
            return true;
        }
        ++p;
    }
    return false;
}
