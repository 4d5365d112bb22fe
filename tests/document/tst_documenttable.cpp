// Document numbers: a recovered document keeps its number when it can; whatever numbers came
// back, every later one is new, positive and larger than all before it.
#include "document/DocumentTable.h"

#include <QSet>
#include <QTest>
#include <limits>

class TestDocumentTable : public QObject {
    Q_OBJECT

private slots:
    void numbersNeverRunOut_data()
    {
        QTest::addColumn<QList<int>>("recovered");
        QTest::addColumn<QList<int>>("kept");  // those that keep their number
        constexpr int most = std::numeric_limits<int>::max();
        QTest::newRow("small numbers") << QList<int>{3, 7} << QList<int>{3, 7};
        QTest::newRow("the largest number") << QList<int>{most} << QList<int>{};
        QTest::newRow("next to the largest") << QList<int>{2, most - 1} << QList<int>{2};
        QTest::newRow("two thousand million") << QList<int>{2'000'000'000} << QList<int>{};
        QTest::newRow("zero and negative") << QList<int>{0, -4} << QList<int>{};
    }
    void numbersNeverRunOut()
    {
        QFETCH(QList<int>, recovered);
        QFETCH(QList<int>, kept);
        DocumentTable table;
        QSet<int> used;
        int highest = 0;
        auto take = [&](int n) {
            QVERIFY2(n > 0, qPrintable(QString::number(n)));
            QVERIFY(!used.contains(n));
            used.insert(n);
            highest = qMax(highest, n);
        };
        for (int wanted : recovered) {
            const int n = table.take(wanted);
            QCOMPARE(n == wanted, kept.contains(wanted));
            take(n);
        }
        for (int i = 0; i < 3; ++i) {
            const int before = highest;
            const int n = table.next();
            take(n);
            QVERIFY(n > before);
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentTable)
#include "tst_documenttable.moc"
