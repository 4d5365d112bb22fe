#include "core/BlockHeights.h"

#include <QRandomGenerator>
#include <QTest>

// Prefix sums and lookups by offset stay those of a plain list through any mix of changes.
class TestBlockHeights : public QObject {
    Q_OBJECT
private slots:
    void matchesAPlainList()
    {
        BlockHeights h;
        std::vector<double> plain;
        QRandomGenerator rng(3);
        for (int step = 0; step < 400; ++step) {
            const int n = int(plain.size());
            switch (rng.bounded(3)) {
            case 0: { // replace a run, as an edit that adds or removes paragraphs does
                const int first = n ? int(rng.bounded(n + 1)) : 0;
                const int removed = int(rng.bounded(quint32(qMin(5, n - first) + 1)));
                const int inserted = int(rng.bounded(6u));
                const double value = rng.bounded(40);
                h.splice(first, removed, inserted, value);
                plain.erase(plain.begin() + first, plain.begin() + first + removed);
                plain.insert(plain.begin() + first, size_t(inserted), value);
                break;
            }
            default:
                if (n) {
                    const int i = int(rng.bounded(n));
                    const double value = rng.bounded(3) ? rng.bounded(60) : 0; // hidden ones too
                    h.set(i, value);
                    plain[size_t(i)] = value;
                }
                break;
            }
            QCOMPARE(h.size(), int(plain.size()));
            double sum = 0;
            for (int i = 0; i < int(plain.size()); ++i) {
                QCOMPARE(h.before(i), sum);
                QCOMPARE(h.at(i), plain[size_t(i)]);
                if (plain[size_t(i)] > 0) {
                    QCOMPARE(h.find(sum), i);
                    QCOMPARE(h.find(sum + plain[size_t(i)] / 2), i);
                }
                sum += plain[size_t(i)];
            }
            QCOMPARE(h.total(), sum);
            if (!plain.empty())
                QCOMPARE(h.find(sum + 100), int(plain.size()) - 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestBlockHeights)
#include "tst_blockheights.moc"
