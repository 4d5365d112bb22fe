#include "spell/CommonWords.h"
#include "spell/SpellCommands.h"
#include "spell/SpellSuggestions.h"
#include "spell/clsSpellWords.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// Suggestions from the built dictionary against a ranking made here by brute force: every
// string within two edits of the misspelling (a breadth-first search over single edits), kept
// when the dictionary knows it, ordered by edits, a neighbour swap first, the common-word
// list's order (read here from the file) and the alphabet.
class TestSpellSuggestions : public QObject {
    Q_OBJECT
    std::shared_ptr<const clsSpellWords> m_words;
    QHash<QString, int> m_rank;
    QStringList m_common;

    static QSet<QString> neighbours(const QString &s)
    {
        static const QString alphabet = "abcdefghijklmnopqrstuvwxyz'";
        QSet<QString> out;
        for (qsizetype i = 0; i <= s.size(); ++i)
            for (QChar c : alphabet)
                out.insert(s.left(i) + c + s.mid(i));
        for (qsizetype i = 0; i < s.size(); ++i) {
            out.insert(s.left(i) + s.mid(i + 1));
            for (QChar c : alphabet)
                out.insert(s.left(i) + c + s.mid(i + 1));
            if (i + 1 < s.size())
                out.insert(s.left(i) + s[i + 1] + s[i] + s.mid(i + 2));
        }
        out.remove(s);
        return out;
    }

    QStringList oracle(const QString &asked, int count) const
    {
        const QString word = asked.toLower();
        QHash<QString, int> distance{{word, 0}};
        QSet<QString> ring{word};
        QSet<QString> swaps;
        for (qsizetype i = 0; i + 1 < word.size(); ++i)
            if (word[i] != word[i + 1])
                swaps.insert(word.left(i) + word[i + 1] + word[i] + word.mid(i + 2));
        for (int d = 1; d <= SpellSuggestions::Reach; ++d) {
            QSet<QString> next;
            for (const QString &s : std::as_const(ring))
                for (const QString &n : neighbours(s))
                    if (!distance.contains(n)) {
                        distance.insert(n, d);
                        next.insert(n);
                    }
            ring = next;
        }
        struct Candidate {
            int d;
            bool notSwap;
            int rank;
            QString w;
        };
        QList<Candidate> found;
        for (auto it = distance.cbegin(); it != distance.cend(); ++it)
            if (it.value() > 0 && it.key().size() > 0 && it.key()[0] != '\'' && m_words->Contains(it.key()))
                found.append({it.value(), !swaps.contains(it.key()), m_rank.value(it.key(), INT_MAX), it.key()});
        std::sort(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) {
            return std::tie(a.d, a.notSwap, a.rank, a.w) < std::tie(b.d, b.notSwap, b.rank, b.w);
        });
        QStringList out;
        for (const Candidate &c : found.mid(0, count))
            out << c.w;
        return out;
    }

private slots:
    void initTestCase()
    {
        m_words = SpellCommands::dictionary();
        QVERIFY2(m_words && m_words->HoldsWords(), "the built dictionary is missing");
        QFile list(CommonWords::path());
        QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(CommonWords::path()));
        for (const QByteArray &line : list.readAll().split('\n'))
            if (!line.trimmed().isEmpty() && !m_rank.contains(QString::fromUtf8(line.trimmed()))) {
                m_rank.insert(QString::fromUtf8(line.trimmed()), int(m_common.size()));
                m_common << QString::fromUtf8(line.trimmed());
            }
        QVERIFY(m_common.size() > 1000);
    }

    void fixedCases_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("first");
        QTest::newRow("teh") << "teh" << "the";
        QTest::newRow("recieve") << "recieve" << "receive";
        QTest::newRow("hte") << "hte" << "the";
        QTest::newRow("capital") << "Teh" << "The";
        QTest::newRow("capitals") << "BELEIVE" << "BELIEVE";
        QTest::newRow("common before rare") << "becuase" << "because";
        QTest::newRow("letter too many") << "untill" << "until";
    }
    void fixedCases()
    {
        QFETCH(QString, word);
        QFETCH(QString, first);
        const QStringList got = SpellSuggestions::best(*m_words, word);
        QVERIFY2(!got.isEmpty(), qPrintable(word));
        QCOMPARE(got.first(), first);
    }

    void randomMisspellingsRankAsTheBruteForce()
    {
        QRandomGenerator random(17);
        const QString letters = "abcdefghijklmnopqrstuvwxyz";
        int checked = 0;
        for (int attempt = 0; checked < 30 && attempt < 1000; ++attempt) {
            QString w = m_common[random.bounded(int(std::min<qsizetype>(m_common.size(), 5000)))];
            if (w.size() < 3 || w.size() > 10 || w.contains('\''))
                continue;
            const QString original = w;
            for (int edits = 1 + int(random.bounded(2)); edits > 0; --edits) {
                const int at = int(random.bounded(int(w.size())));
                const QChar c = letters[random.bounded(26)];
                switch (random.bounded(4)) {
                case 0: w.insert(at, c); break;
                case 1: w.remove(at, 1); break;
                case 2: w[at] = c; break;
                default:
                    if (at + 1 < w.size())
                        std::swap(w[at], w[at + 1]);
                }
            }
            if (w.size() < 2 || m_words->Contains(w))
                continue;
            ++checked;
            QCOMPARE(SpellSuggestions::best(*m_words, w, 5), oracle(w, 5));
            Q_UNUSED(original);
        }
        QCOMPARE(checked, 30);
    }

    void theListKeepsTheFirstRankOfAWord()
    {
        const CommonWords list("the\n\nof\nthe\r\nand\n");
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.rank("the"), 0);
        QCOMPARE(list.rank("of"), 1);
        QCOMPARE(list.rank("and"), 2);
        QCOMPARE(list.rank("zebra"), CommonWords::Unlisted);
    }
};

QTEST_MAIN(TestSpellSuggestions)
#include "tst_spellsuggestions.moc"
