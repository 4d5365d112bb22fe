#include "SpellDictBuilder.h"

#include "spell/clsSpellBlock.h"
#include "spell/clsSpellWords.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

using Words = clsSpellWords;

// A sequence of up to 5 letters as one number: its bytes, length in the top byte.
uint64_t key(const char *p, int len)
{
    uint64_t k = uint64_t(len) << 56;
    for (int i = 0; i < len; ++i)
        k |= uint64_t(uint8_t(p[i])) << (8 * i);
    return k;
}

int keyLength(uint64_t k) { return int(k >> 56); }

// Chooses the table: every single character the tails use, then the longer sequences, each
// time the one that saves most bytes; choosing one takes its count away from the shorter
// sequences inside it, whose occurrences it now covers.
std::vector<uint64_t> chooseTable(const std::vector<QByteArray> &tails)
{
    std::map<uint64_t, qint64> singles;
    std::unordered_map<uint64_t, qint64> counts;
    for (const QByteArray &t : tails)
        for (qsizetype i = 0; i < t.size(); ++i) {
            ++singles[key(t.constData() + i, 1)];
            for (int len = 2; len <= Words::MaxSequence && i + len <= t.size(); ++len)
                ++counts[key(t.constData() + i, len)];
        }
    std::vector<uint64_t> table;
    for (const auto &s : singles)
        table.push_back(s.first);
    while (int(table.size()) < Words::Codes && !counts.empty()) {
        uint64_t best = 0;
        qint64 bestGain = 0;
        for (const auto &[k, n] : counts) {
            const qint64 gain = n * (keyLength(k) - 1);
            if (gain > bestGain || (gain == bestGain && gain > 0 && k < best)) {
                best = k;
                bestGain = gain;
            }
        }
        if (bestGain <= 0)
            break;
        const qint64 n = counts[best];
        counts.erase(best);
        table.push_back(best);
        char letters[Words::MaxSequence];
        const int len = keyLength(best);
        for (int i = 0; i < len; ++i)
            letters[i] = char(best >> (8 * i));
        for (int sub = 2; sub < len; ++sub)
            for (int i = 0; i + sub <= len; ++i) {
                auto it = counts.find(key(letters + i, sub));
                if (it != counts.end())
                    it->second = std::max<qint64>(0, it->second - n);
            }
    }
    return table;
}

// The fewest codes that spell `tail`, ended by 0.
QByteArray encode(const QByteArray &tail, const std::unordered_map<uint64_t, int> &codes)
{
    const qsizetype m = tail.size();
    std::vector<int> cost(size_t(m + 1), 0), pick(size_t(m + 1), 0), step(size_t(m + 1), 0);
    for (qsizetype i = m - 1; i >= 0; --i) {
        cost[size_t(i)] = INT_MAX;
        for (int len = std::min<qsizetype>(Words::MaxSequence, m - i); len >= 1; --len) {
            auto it = codes.find(key(tail.constData() + i, len));
            if (it != codes.end() && cost[size_t(i + len)] + 1 < cost[size_t(i)]) {
                cost[size_t(i)] = cost[size_t(i + len)] + 1;
                pick[size_t(i)] = it->second;
                step[size_t(i)] = len;
            }
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < m; i += step[size_t(i)])
        out.append(char(pick[size_t(i)]));
    out.append('\0');
    return out;
}

void put16(QByteArray &b, qsizetype at, int v) { qToLittleEndian<qint16>(qint16(v), b.data() + at); }

} // namespace

QByteArray SpellDictBuilder::keptForm(const QString &word)
{
    if (word.isEmpty() || word.size() > clsSpellBlock::MaxWord)
        return {};
    QByteArray kept;
    kept.reserve(word.size());
    for (QChar c : word) {
        const QChar l = c.toLower();
        if ((l < u'a' || l > u'z') && l != u'\'')
            return {};
        kept.append(char(l.unicode()));
    }
    if (kept[0] == '\'')
        return {};  // never asked about: the check drops what comes before the first letter
    return kept;
}

bool SpellDictBuilder::addWord(const QString &word)
{
    const QByteArray kept = keptForm(word);
    if (kept.isEmpty())
        return false;
    m_words.insert(kept);
    return true;
}

qsizetype SpellDictBuilder::addList(const QString &text)
{
    for (QStringView line : QStringView(text).split(u'\n'))
        addWord(line.trimmed().toString());
    return qsizetype(m_words.size());
}

bool SpellDictBuilder::build(QByteArray *file, QString *error) const
{
    m_figures = {};
    // Groups by index record.
    std::map<int, std::vector<const QByteArray *>> groups;
    std::vector<QByteArray> tails;
    tails.reserve(m_words.size());
    for (const QByteArray &w : m_words) {
        const QString code = Words::Soundex(QString::fromLatin1(w));
        const int record = Words::IndexNumber(code[0].unicode() - 64, code[1].digitValue(),
                                              code[2].digitValue(), code[3].digitValue());
        groups[record].push_back(&w);
        tails.push_back(w.mid(1));
    }

    // The dialog lists a group in stored order: plain words before possessives, shorter first.
    for (auto &[record, words] : groups)
        std::stable_sort(words.begin(), words.end(), [](const QByteArray *a, const QByteArray *b) {
            const bool aPlain = !a->contains('\''), bPlain = !b->contains('\'');
            if (aPlain != bPlain)
                return aPlain;
            return a->size() < b->size();
        });

    const std::vector<uint64_t> table = chooseTable(tails);
    std::unordered_map<uint64_t, int> codes;
    for (size_t c = 0; c < table.size(); ++c)
        codes[table[c]] = int(c + 1);

    QByteArray index(qsizetype(Words::IndexEntries) * Words::IndexRecord, '\0');
    std::vector<QByteArray> blocks;
    qsizetype used = clsSpellBlock::Size;  // forces a first block
    for (const auto &[record, words] : groups) {
        if (words.size() > 32767) {
            *error = QString("%1 words share one sound code; a group holds at most 32,767").arg(words.size());
            return false;
        }
        QByteArray packed;
        for (const QByteArray *w : words)
            packed += encode(w->mid(1), codes);
        if (packed.size() > clsSpellBlock::Size) {
            *error = QString("the words of sound code %1 need %2 bytes; a group must fit in one block of %3")
                         .arg(Words::Soundex(QString::fromLatin1(*words.front())))
                         .arg(packed.size())
                         .arg(clsSpellBlock::Size);
            return false;
        }
        if (used + packed.size() > clsSpellBlock::Size) {
            if (int(blocks.size()) == Words::MaxBlocks) {
                *error = QString("the words need more than %1 blocks").arg(Words::MaxBlocks);
                return false;
            }
            blocks.emplace_back(clsSpellBlock::Size, '\0');
            used = 0;
        }
        blocks.back().replace(used, packed.size(), packed);
        const qsizetype at = qsizetype(record) * Words::IndexRecord;
        put16(index, at, int(words.size()));
        index[at + 2] = char(blocks.size());
        put16(index, at + 3, int(used + 1));
        put16(index, at + 5, int(packed.size() - 1));  // the decoder's range includes its end
        used += packed.size();
        m_figures.packedBytes += packed.size();
    }

    QByteArray compress(qsizetype(Words::Codes) * Words::TableRecord, '\0');
    for (size_t c = 0; c < table.size(); ++c) {
        const int len = keyLength(table[c]);
        compress[qsizetype(c) * Words::TableRecord] = char(len);
        for (int i = 0; i < len; ++i)
            compress[qsizetype(c) * Words::TableRecord + 1 + i] = char(table[c] >> (8 * i));
    }

    file->clear();
    file->reserve(Words::BlocksOffset + qsizetype(blocks.size()) * clsSpellBlock::Size);
    char n[4];
    qToLittleEndian<qint32>(qint32(blocks.size()), n);
    file->append(n, 4);
    file->append(index);
    file->append(compress);
    for (const QByteArray &b : blocks)
        file->append(b);

    m_figures.blocks = int(blocks.size());
    m_figures.groups = int(groups.size());
    m_figures.sequences = int(table.size());
    return true;
}
