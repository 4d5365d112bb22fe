// libFuzzer entry: bytes as a spelling dictionary file, then lookups of many words. The reader
// must stay inside its data, and the quick membership test must agree with the group's list.
//
// An input of a whole file's size is the file. A shorter one patches a small valid dictionary:
// two bytes cut the file to that fraction of its size (0 keeps it whole), then records of a
// three-byte offset, a count and that many bytes overwrite it there.
#include "spell/clsSpellWords.h"
#include "support/HandMadeDictionary.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

const QStringList &knownWords()
{
    static const QStringList words = {"robert", "rupert", "rebirth", "lloyd", "a", "i", "don't", "tymczak",
                                      "pfister", "honeyman", "jackson", "zebra", "quick", "brown", "fox"};
    return words;
}

const QByteArray &base()
{
    static const QByteArray b = [] {
        HandMadeDictionary d = HandMadeDictionary::ofWords(knownWords());
        d.codes[200] = "ert";
        d.codes[201] = "upe";
        d.blocks.append(QByteArray("\xc8\0\xc9\xc8\0\0", 6));
        d.index[HandMadeDictionary::record("B000")] = {3, 2, 1, 5};
        return d.bytes();
    }();
    return b;
}

QByteArray fileFrom(const uint8_t *data, size_t size)
{
    if (size >= size_t(clsSpellWords::BlocksOffset))
        return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray file = base();
    if (size >= 2) {
        const unsigned cut = unsigned(data[0]) << 8 | data[1];
        if (cut)
            file.truncate(qsizetype(qint64(file.size()) * cut / 65536));
        data += 2;
        size -= 2;
    }
    while (size >= 4 && !file.isEmpty()) {
        const qsizetype at = qsizetype((unsigned(data[0]) << 16 | unsigned(data[1]) << 8 | data[2]) % file.size());
        const size_t count = std::min<size_t>(data[3], size - 4);
        for (size_t i = 0; i < count && at + qsizetype(i) < file.size(); ++i)
            file[at + qsizetype(i)] = char(data[4 + i]);
        data += 4 + count;
        size -= 4 + count;
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = fileFrom(data, size);
    clsSpellWords words;
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    words.LoadFromFile(buffer);
    words.HoldsWords();

    QStringList asked = knownWords();
    for (char c = 'a'; c <= 'z'; ++c)
        asked << QString(c) << QString(c) + "bcdlmr" << QString(c) + "ert";
    asked << "b" << "bert" << "bupert";
    for (const QString &w : asked) {
        const std::optional<QStringList> list = words.GetListFromWord(w);
        if (words.Contains(w) != (list && list->contains(w.toLower())))
            std::abort();  // the in-place test and the decoded list disagree
    }
    return 0;
}
