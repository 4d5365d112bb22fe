#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

class QIODevice;
class clsSpellWords;

// One block of packed words: 32,767 bytes addressed 1 to 32,767. A word is a run of
// compression codes (1 to 255) ended by a 0 byte, without its first letter.
class clsSpellBlock {
public:
    static constexpr int Size = 32767;
    // The decoder's word buffer: longer words keep their first MaxWord characters.
    static constexpr int MaxWord = 255;

    clsSpellBlock();

    // Reads the next Size bytes; false (block left as it was) when the device has fewer.
    bool LoadFromFile(QIODevice &file);

    // Offsets outside 1..Size read 0 and are not written.
    unsigned char Block(int offset) const;
    void setBlock(int offset, unsigned char value);

    // True when the bytes nStart..nStart + nLength (both included) lie inside the block, or
    // the range is empty (nLength < 0).
    static bool RangeFits(int nStart, int nLength);

    // The words of the group at nStart..nStart + nLength, each prefixed with sLetter, in
    // stored order; letters after the range's last 0 are dropped. The range must fit.
    QStringList GetList(QChar sLetter, int nStart, int nLength, const clsSpellWords &parent) const;
    // Whether GetList would hold `word` (Windows-1252 bytes, first letter included), without
    // building the list.
    bool HasWord(QByteArrayView word, int nStart, int nLength, const clsSpellWords &parent) const;

private:
    QByteArray m_bytes;
};
