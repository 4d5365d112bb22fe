#include "SpellDictBuilder.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>
#include <set>

namespace {

std::shared_ptr<clsSpellWords> load(const QByteArray &bytes)
{
    auto words = std::make_shared<clsSpellWords>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    words->LoadFromFile(buffer);
    return words;
}

// Every word of every group of the dictionary.
std::set<QString> allWords(const clsSpellWords &words, bool *countsMatch)
{
    *countsMatch = true;
    std::set<QString> all;
    for (int r = 0; r < clsSpellWords::IndexEntries; ++r) {
        const clsSpellWords::SoundexEntry &e = words.Entry(r);
        if (e.Count <= 0)
            continue;
        const QChar letter = QChar(u'a' + r % clsSpellWords::Letters);
        const QStringList group = words.Block(e.BlockNumber).GetList(letter, e.Start, e.Length, words);
        *countsMatch = *countsMatch && group.size() == e.Count;
        all.insert(group.begin(), group.end());
    }
    return all;
}

} // namespace

class TestSpellDictBuilder : public QObject {
    Q_OBJECT
private slots:
    void keptForm_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("lower") << "corvina" << QByteArray("corvina");
        QTest::newRow("capitals") << "McDonald's" << QByteArray("mcdonald's");
        QTest::newRow("accent") << QString::fromUtf8("Asunción") << QByteArray();
        QTest::newRow("digit") << "mp3" << QByteArray();
        QTest::newRow("hyphen") << "x-ray" << QByteArray();
        QTest::newRow("leading apostrophe") << "'tis" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }
    void keptForm()
    {
        QFETCH(QString, word);
        QFETCH(QByteArray, kept);
        QCOMPARE(SpellDictBuilder::keptForm(word), kept);
    }

    void roundTrip()
    {
        SpellDictBuilder b;
        b.addList("Robert\nrupert\r\nROBERT\nLloyd\nlloyd's\na\nI\nPfister\nHoneyman\nhoney\nmoney\n"
                  "tymczak\njackson\nsassafras\nAsunci\xc3\xb3n\n'tis\ndon't\nabracadabra\nx\n"
                  + QString(300, 'z') + "\n" + QString(200, 'q') + "\n");
        QByteArray file;
        QString error;
        QVERIFY2(b.build(&file, &error), qPrintable(error));
        const auto words = load(file);
        std::set<QString> kept;
        for (const QByteArray &w : b.words())
            kept.insert(QString::fromLatin1(w));
        QCOMPARE(kept.size(), size_t(17));
        QVERIFY(kept.count("robert") && !kept.count("ROBERT") && !kept.count("'tis"));
        for (const QString &w : kept) {
            QVERIFY2(words->Contains(w), qPrintable(w));
            QVERIFY(words->GetListFromWord(w)->contains(w));
        }
        bool countsMatch = false;
        QCOMPARE(allWords(*words, &countsMatch), kept);
        QVERIFY(countsMatch);
        QVERIFY(!words->Contains("rubert"));
        QCOMPARE(words->GetListFromWord("Rupert"), std::optional<QStringList>({"robert", "rupert"}));
    }

    void groupTooBigForABlock()
    {
        // 20,000 words that all sound like "a": no block holds them
        SpellDictBuilder b;
        const char vowels[] = "aeiouhwy";
        for (int i = 0; i < 20000; ++i) {
            QString w = "a";
            for (int k = i; w.size() < 7; k /= 8)
                w += QChar(vowels[k % 8]);
            b.addWord(w);
        }
        QByteArray file;
        QString error;
        QVERIFY(!b.build(&file, &error));
        QVERIFY2(error.contains("A000") && error.contains("one block"), qPrintable(error));
    }

    // The dictionary this build made knows every word of the list it was made from.
    void builtDictionaryKnowsTheList()
    {
        const auto words = clsSpellCheck::LoadDict(CORVINA_SPELL_DICT);
        QFile list(CORVINA_WORDLIST);
        QVERIFY(list.open(QIODevice::ReadOnly));
        qsizetype checked = 0;
        for (const QString &line : QString::fromUtf8(list.readAll()).split('\n')) {
            const QByteArray kept = SpellDictBuilder::keptForm(line.trimmed());
            if (kept.isEmpty())
                continue;
            QVERIFY2(words->Contains(line.trimmed()), qPrintable(line));
            ++checked;
        }
        QVERIFY(checked > 90000);
        QVERIFY(!words->Contains("corvinaqq"));
    }
};

QTEST_GUILESS_MAIN(TestSpellDictBuilder)
#include "tst_spelldictbuilder.moc"
