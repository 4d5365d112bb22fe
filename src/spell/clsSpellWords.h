#pragma once
#include "spell/clsSpellBlock.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// The spelling dictionary in memory: an index by sound code, the compression table and the
// blocks of packed words. Loaded once from the dictionary file, then only read. A file
// shorter than its layout, or an index entry that points outside the loaded blocks, leaves
// the affected groups empty; nothing is read outside the loaded data.
class clsSpellWords {
public:
    struct SoundexEntry {
        int16_t Count = 0;
        uint8_t BlockNumber = 0;
        int16_t Start = 0;
        int16_t Length = 0;
    };

    static constexpr int Letters = 26;
    static constexpr int Digits = 7;
    static constexpr int IndexEntries = Letters * Digits * Digits * Digits;  // 8,918
    static constexpr int IndexRecord = 7;
    static constexpr int TableRecord = 6;
    static constexpr int Codes = 255;
    static constexpr int MaxSequence = 5;
    static constexpr qint64 IndexOffset = 4;
    static constexpr qint64 TableOffset = IndexOffset + qint64(IndexEntries) * IndexRecord;  // 62,430
    static constexpr qint64 BlocksOffset = TableOffset + qint64(Codes) * TableRecord;       // 63,960
    // BlockNumber is one byte: later blocks could never be reached.
    static constexpr int MaxBlocks = 255;

    clsSpellWords();

    // Reads N, the index, the table and the blocks from the device's current position.
    // Whatever the device lacks stays empty.
    void LoadFromFile(QIODevice &file);

    // The four-character sound code: the first letter in upper case (or "z" when the word
    // does not start with A to Z) and three digits.
    static QString Soundex(const QString &sWord);
    // Record number of the index entry for letter number L (1 = A) and three digits.
    static int IndexNumber(int L, int d1, int d2, int d3);

    // The words sharing the sound code of `sWord` (which begins with a letter A to Z), or
    // nullopt when the group is empty or unreadable.
    std::optional<QStringList> GetListFromWord(const QString &sWord) const;
    // Whether GetListFromWord(sWord) holds sWord in lower case, without building the list.
    bool Contains(const QString &sWord) const;
    // True when some group holds words that can be read.
    bool HoldsWords() const;
    // Every word of every readable group, in index order; decoded once, then kept.
    const QStringList &AllWords() const;
    // Why `bytes` are not a dictionary file, as a phrase for the user; empty when they are laid
    // out as one: the size its number of blocks gives, an index that points inside the blocks,
    // letter sequences of at most five letters, and each group's words of its own sound code.
    static QString LayoutProblem(const QByteArray &bytes);

    const SoundexEntry &Entry(int number) const { return m_index[size_t(number)]; }
    SoundexEntry &Entry(int number)
    {
        m_allWords.reset();
        return m_index[size_t(number)];
    }
    // Both read 0 outside the table; a size over 5 reads as 5. Inline: the decoder's inner loop.
    int CompressSize(int code) const
    {
        if (code < 1 || code > Codes)
            return 0;
        const int size = m_table[size_t(code - 1)][0];
        return size > MaxSequence ? MaxSequence : size;
    }
    unsigned char CompressLetter(int code, int letter) const
    {
        if (code < 1 || code > Codes || letter < 1 || letter > MaxSequence)
            return 0;
        return m_table[size_t(code - 1)][size_t(letter)];
    }
    void setCompress(int code, int size, const std::array<unsigned char, MaxSequence> &letters);
    int BlockCount() const { return int(m_blocks.size()); }
    const clsSpellBlock &Block(int number) const { return m_blocks[size_t(number - 1)]; }

private:
    struct Group {
        const clsSpellBlock *block = nullptr;
        int start = 0;
        int length = 0;
    };
    static std::array<char, 4> soundCode(const QString &sWord);
    // The group of the word's sound code, when it holds words and lies inside the data.
    std::optional<Group> groupOf(const QString &sWord) const;

    std::vector<SoundexEntry> m_index;
    std::array<std::array<unsigned char, 1 + MaxSequence>, Codes> m_table{};
    std::vector<clsSpellBlock> m_blocks;
    mutable std::optional<QStringList> m_allWords;
};
