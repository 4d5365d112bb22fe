#include "core/EditDistance.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

// Edit distances against the shortest chain of single edits, found by a breadth-first search.
class TestEditDistance : public QObject {
    Q_OBJECT

    // Every string one insertion, deletion, substitution or neighbour swap away from `s`.
    static QStringList neighbours(const QString &s, const QString &alphabet)
    {
        QStringList out;
        for (qsizetype i = 0; i <= s.size(); ++i)
            for (QChar c : alphabet)
                out << s.left(i) + c + s.mid(i);
        for (qsizetype i = 0; i < s.size(); ++i) {
            out << s.left(i) + s.mid(i + 1);
            for (QChar c : alphabet)
                if (c != s[i])
                    out << s.left(i) + c + s.mid(i + 1);
            if (i + 1 < s.size())
                out << s.left(i) + s[i + 1] + s[i] + s.mid(i + 2);
        }
        return out;
    }
    static int shortestChain(const QString &from, const QString &to, const QString &alphabet)
    {
        const qsizetype longest = std::max(from.size(), to.size()) + 2;
        QHash<QString, int> seen{{from, 0}};
        QStringList ring{from};
        for (int d = 0; !ring.isEmpty(); ++d) {
            if (seen.contains(to))
                return seen.value(to);
            QStringList next;
            for (const QString &s : std::as_const(ring))
                for (const QString &n : neighbours(s, alphabet))
                    if (n.size() <= longest && !seen.contains(n)) {
                        seen.insert(n, d + 1);
                        next << n;
                    }
            ring = next;
        }
        return -1;
    }

private slots:
    void matchesTheShortestChainOfEdits()
    {
        QRandomGenerator random(20240611);
        const QString alphabet = "abc";
        auto word = [&] {
            QString s;
            for (int n = int(random.bounded(6)); n > 0; --n)
                s += alphabet[random.bounded(int(alphabet.size()))];
            return s;
        };
        for (int i = 0; i < 400; ++i) {
            const QString a = word(), b = word();
            QCOMPARE(EditDistance::damerauLevenshtein(a, b), shortestChain(a, b, alphabet));
        }
    }

    void fixed_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("swap");
        QTest::newRow("swap") << "teh" << "the" << 1 << true;
        QTest::newRow("swap in the middle") << "recieve" << "receive" << 1 << true;
        QTest::newRow("swap then insert") << "ca" << "abc" << 2 << false;
        QTest::newRow("same") << "word" << "word" << 0 << false;
        QTest::newRow("empty") << "" << "abc" << 3 << false;
        QTest::newRow("two swaps") << "abcd" << "badc" << 2 << false;
        QTest::newRow("equal neighbours") << "aab" << "aab" << 0 << false;
    }
    void fixed()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QFETCH(bool, swap);
        QCOMPARE(EditDistance::damerauLevenshtein(a, b), distance);
        QCOMPARE(EditDistance::damerauLevenshtein(b, a), distance);
        QCOMPARE(EditDistance::isSwap(a, b), swap);
    }
};

QTEST_MAIN(TestEditDistance)
#include "tst_editdistance.moc"
