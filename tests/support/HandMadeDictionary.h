#pragma once
#include "spell/clsSpellWords.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <map>
#include <memory>
#include <optional>

// Dictionary files put together byte by byte, independent of the build tool: the file's
// layout with whatever index entries, codes and blocks a test sets.
struct HandMadeDictionary {
    struct Entry {
        qint16 count = 0;
        quint8 block = 0;
        qint16 start = 0;
        qint16 length = 0;
    };
    std::optional<qint32> n;  // N as written; the number of blocks when not set
    std::map<int, Entry> index;                 // by record number
    std::map<int, QByteArray> codes;            // code -> letters (size = letters' length)
    std::map<int, int> sizes;                   // code -> size written instead of the length
    QList<QByteArray> blocks;                   // each padded to a block

    static int record(const QString &code)
    {
        return clsSpellWords::IndexNumber(code[0].unicode() - 64, code[1].digitValue(), code[2].digitValue(),
                                          code[3].digitValue());
    }

    QByteArray bytes() const
    {
        QByteArray b(clsSpellWords::BlocksOffset, '\0');
        qToLittleEndian<qint32>(n.value_or(qint32(blocks.size())), b.data());
        for (const auto &[r, e] : index) {
            char *p = b.data() + clsSpellWords::IndexOffset + r * clsSpellWords::IndexRecord;
            qToLittleEndian<qint16>(e.count, p);
            p[2] = char(e.block);
            qToLittleEndian<qint16>(e.start, p + 3);
            qToLittleEndian<qint16>(e.length, p + 5);
        }
        for (const auto &[c, letters] : codes) {
            char *p = b.data() + clsSpellWords::TableOffset + (c - 1) * clsSpellWords::TableRecord;
            p[0] = char(sizes.count(c) ? sizes.at(c) : int(letters.size()));
            for (qsizetype i = 0; i < letters.size() && i < 5; ++i)
                p[1 + i] = letters[i];
        }
        for (QByteArray block : blocks) {
            block.resize(clsSpellBlock::Size, '\0');
            b += block;
        }
        return b;
    }

    // One code per letter (its own character code); each group in block 1 in turn.
    static HandMadeDictionary ofWords(const QStringList &words)
    {
        HandMadeDictionary d;
        for (char c = 'a'; c <= 'z'; ++c)
            d.codes[uchar(c)] = QByteArray(1, c);
        d.codes['\''] = "'";
        std::map<int, QByteArray> groups;
        for (const QString &w : words)
            groups[record(clsSpellWords::Soundex(w))] += w.mid(1).toLatin1() + '\0';
        QByteArray block;
        for (const auto &[r, packed] : groups) {
            d.index[r] = {qint16(packed.count('\0')), 1, qint16(block.size() + 1), qint16(packed.size() - 1)};
            block += packed;
        }
        d.blocks = {block};
        return d;
    }

    static std::shared_ptr<clsSpellWords> load(const QByteArray &bytes)
    {
        auto words = std::make_shared<clsSpellWords>();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        words->LoadFromFile(buffer);
        return words;
    }
};
