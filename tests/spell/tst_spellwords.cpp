#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"
#include "support/HandMadeDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Dict = HandMadeDictionary;

class TestSpellWords : public QObject {
    Q_OBJECT
private slots:
    void soundex_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("code");
        const char *rows[][2] = {
            {"Lloyd", "L430"}, {"Pfister", "P123"}, {"Jackson", "J222"}, {"Tymczak", "T522"},
            {"Honeyman", "H555"}, {"don't", "D530"}, {"ab", "A100"}, {"a", "A000"}, {"12ab", "z100"},
            {"Robert", "R163"}, {"Rupert", "R163"},
            // equal letters apart count twice; the fourth code letter and later are ignored
            {"bob", "B100"}, {"sassafras", "S216"}, {"tt", "T300"}, {"", "z000"}, {"éclair", "z246"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString(r[1]);
    }
    void soundex()
    {
        QFETCH(QString, word);
        QFETCH(QString, code);
        QCOMPARE(clsSpellWords::Soundex(word), code);
    }

    void getList_data()
    {
        QTest::addColumn<QByteArray>("group");   // the block's bytes from offset 1
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("words");
        // codes: 1 "ob", 2 "ert", 3 "up", 4 "" (size 0), 5 "e"
        QTest::newRow("two words") << QByteArray("\x01\x02\0\x03\x02\0", 6) << 5 << QStringList{"robert", "rupert"};
        QTest::newRow("range ends mid-word") << QByteArray("\x01\x02\0\x03\x02\0", 6) << 4 << QStringList{"robert"};
        QTest::newRow("two zero bytes") << QByteArray("\x01\0\0", 3) << 2 << QStringList{"rob", "r"};
        QTest::newRow("code of size 0") << QByteArray("\x04\x01\x04\0", 4) << 3 << QStringList{"rob"};
        QTest::newRow("negative length") << QByteArray("\x01\0", 2) << -1 << QStringList{};
        QTest::newRow("300 letters") << QByteArray(300, '\x05') + '\0' << 300
                                     << QStringList{"r" + QString(254, 'e')};
    }
    void getList()
    {
        QFETCH(QByteArray, group);
        QFETCH(int, length);
        QFETCH(QStringList, words);
        Dict d;
        d.codes = {{1, "ob"}, {2, "ert"}, {3, "up"}, {4, "xyz"}, {5, "e"}};
        d.sizes[4] = 0;
        d.index[Dict::record("R163")] = {2, 1, 101, qint16(length)};
        d.blocks = {QByteArray(100, '\x09') + group};
        const auto words_ = Dict::load(d.bytes());
        QCOMPARE(words_->GetListFromWord("Rupert"), std::optional<QStringList>(words));
        // a word is known only in its own sound group, as these are
        QCOMPARE(words_->Contains("robert"), words.contains("robert"));
        QCOMPARE(words_->Contains("rupert"), words.contains("rupert"));
        QVERIFY(!words_->Contains("rubert"));
    }

    void lookupByWord()
    {
        const auto words = Dict::load(Dict::ofWords({"robert", "rupert", "lloyd", "don't", "a"}).bytes());
        QVERIFY(words->HoldsWords());
        QCOMPARE(words->GetListFromWord("ROBBERT"), std::optional<QStringList>({"robert", "rupert"}));
        QVERIFY(words->Contains("Robert"));
        QVERIFY(words->Contains("DON'T"));
        QVERIFY(words->Contains("a"));
        QVERIFY(!words->Contains("robbert"));
        QVERIFY(!words->Contains("rob"));
        QCOMPARE(words->GetListFromWord("zebra"), std::nullopt);
    }

    // Broken files never read outside the data: the groups they touch read as empty and
    // the rest still works.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("robertFound");
        QTest::addColumn<bool>("bFound");
        const Dict good = [] {
            Dict d = Dict::ofWords({"robert", "lloyd"});
            d.blocks.append(QByteArray(1, '\0'));
            d.index[Dict::record("B000")] = {1, 2, 1, 0};  // "b", in a block of its own, to break
            return d;
        }();
        const QByteArray ok = good.bytes();
        auto with = [&](auto change) {
            Dict d = good;
            change(d);
            return d.bytes();
        };
        const int b = Dict::record("B000");
        QTest::newRow("good") << ok << true << true;
        QTest::newRow("empty file") << QByteArray() << false << false;
        QTest::newRow("only part of N") << ok.left(3) << false << false;
        QTest::newRow("cut in the index") << ok.left(5000) << false << false;
        QTest::newRow("cut in the table") << ok.left(62500) << false << false;
        QTest::newRow("cut in the first block") << ok.left(ok.size() - 40000) << false << false;
        QTest::newRow("cut in the last block") << ok.left(ok.size() - 1) << true << false;
        QTest::newRow("N negative") << with([](Dict &d) { d.n = -5; }) << false << false;
        QTest::newRow("N huge") << with([](Dict &d) { d.n = 0x7fffffff; }) << true << true;
        QTest::newRow("block 0") << with([b](Dict &d) { d.index[b].block = 0; }) << true << false;
        QTest::newRow("block not loaded") << with([b](Dict &d) { d.index[b].block = 3; }) << true << false;
        QTest::newRow("start 0") << with([b](Dict &d) { d.index[b].start = 0; }) << true << false;
        QTest::newRow("start negative") << with([b](Dict &d) { d.index[b].start = -300; }) << true << false;
        QTest::newRow("past the block's end") << with([b](Dict &d) { d.index[b] = {1, 2, 32760, 100}; }) << true << false;
        QTest::newRow("size over 5") << with([](Dict &d) { d.sizes['x'] = 200; }) << true << true;
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, robertFound);
        const auto words = Dict::load(bytes);
        QCOMPARE(words->Contains("robert"), robertFound);
        QCOMPARE(words->GetListFromWord("robert").has_value(), robertFound);
        QFETCH(bool, bFound);
        QCOMPARE(words->GetListFromWord("b"), bFound ? std::optional<QStringList>(QStringList{"b"}) : std::nullopt);
        if (robertFound)
            QVERIFY(words->HoldsWords());
        // every group can be asked for
        for (char c = 'a'; c <= 'z'; ++c)
            words->GetListFromWord(QString(c) + "bcdlmnr");
    }

    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Spellcheck/SpellWrd.dat");
        const auto words = clsSpellCheck::LoadDict(path);
        QVERIFY(!words->HoldsWords());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(dir.filePath("Spellcheck")));
    }

    void loadsFromFile()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("SpellWrd.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Dict::ofWords({"corvina"}).bytes());
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner));
        const auto words = clsSpellCheck::LoadDict(f.fileName());
        QVERIFY(words->Contains("Corvina"));
    }
};

QTEST_GUILESS_MAIN(TestSpellWords)
#include "tst_spellwords.moc"
