#include "core/TextSearch.h"

#include <QTest>

class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void indexIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("found");
        QTest::newRow("either case, upper first") << "xx Target target" << "target" << 0 << false << false << false << 3;
        QTest::newRow("either case, lower first") << "xx target Target" << "TARGET" << 0 << false << false << false << 3;
        QTest::newRow("from inside a match") << "target target" << "target" << 1 << false << false << false << 7;
        QTest::newRow("case kept") << "Target target" << "target" << 0 << true << false << false << 7;
        QTest::newRow("first letter with a third form") << "xx \u212Aelvin" << "kelvin" << 0 << false << false << false << 3;
        QTest::newRow("non-Latin") << "x \u00C9t\u00E9" << "\u00E9t\u00E9" << 0 << false << false << false << 2;
        QTest::newRow("whole word skips a part") << "cats cat" << "cat" << 0 << false << true << false << 5;
        QTest::newRow("digits join words") << "cat1 cat" << "cat" << 0 << false << true << false << 5;
        QTest::newRow("paragraph break ends a word") << "a\u2029cat" << "cat" << 0 << false << true << false << 2;
        QTest::newRow("up ends at from") << "cat cat cat" << "cat" << 7 << false << false << true << 4;
        QTest::newRow("up, whole word") << "cat concat x" << "cat" << 12 << false << true << true << 0;
        QTest::newRow("absent") << "cat" << "dog" << 0 << false << false << false << -1;
        QTest::newRow("past the end") << "cat" << "cat" << 1 << false << false << false << -1;
    }
    void indexIn()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, up);
        QFETCH(int, found);
        QCOMPARE(TextSearch::indexIn(text, what, from, {matchCase, wholeWord, up}), qsizetype(found));
    }

    void matchesDoNotOverlap()
    {
        QCOMPARE(TextSearch::matches(u"aaaa", u"aa", {}), QList<qsizetype>({0, 2}));
        QCOMPARE(TextSearch::matches(u"Tt tT x", u"tt", {}), QList<qsizetype>({0, 3}));
        QCOMPARE(TextSearch::matches(u"ab abc ab", u"ab", {false, true, false}), QList<qsizetype>({0, 7}));
    }

    void wrapsOnceFromTheOtherEnd()
    {
        QList<int> asked;
        auto find = [&](int from) {
            asked << from;
            return from == 0 ? 3 : -1;
        };
        const TextSearch::Hit hit = TextSearch::findWrapping(find, 5, 8, 20, {});
        QCOMPARE(hit.position, 3);
        QVERIFY(hit.wrapped);
        QCOMPARE(asked, QList<int>({8, 0}));
        asked.clear();
        QCOMPARE(TextSearch::findWrapping(find, 5, 8, 20, {false, false, true}).position, -1);
        QCOMPARE(asked, QList<int>({5, 20}));
    }
};

QTEST_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
