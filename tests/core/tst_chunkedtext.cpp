#include "core/ChunkedText.h"

#include <QRandomGenerator>
#include <QTest>

// Text kept in chunks reads back as the same edits on a plain string.
class TestChunkedText : public QObject {
    Q_OBJECT
private slots:
    void editsMatchAPlainString();
};

void TestChunkedText::editsMatchAPlainString()
{
    QRandomGenerator random(7);
    QString model;
    for (int i = 0; i < 150000; ++i)
        model += QChar(u'a' + i % 26);
    ChunkedText text(model);
    for (int step = 0; step < 3000; ++step) {
        const qsizetype from = random.bounded(int(model.size() + 1));
        // Mostly short edits, now and then one across several chunks or a long insertion.
        const qsizetype to = qMin(model.size(), from + random.bounded(step % 50 == 0 ? 40000 : 4));
        QString with(random.bounded(step % 97 == 0 ? 80000 : 3), QChar(u'A' + step % 26));
        model.replace(from, to - from, with);
        text.replace(from, to, with);
        QCOMPARE(text.size(), model.size());
        const qsizetype a = random.bounded(int(model.size() + 1));
        const qsizetype b = a + random.bounded(int(model.size() - a + 1));
        QCOMPARE(text.mid(a, b), model.mid(a, b - a));
    }
    QCOMPARE(text.toString(), model);
    QVERIFY(model.size() > 4 * 32768);
    // Out-of-range ends are clamped, as a document's positions would be.
    QCOMPARE(text.mid(-5, model.size() + 5), model);
    text.replace(model.size() + 3, model.size() + 9, u"!");
    QCOMPARE(text.toString(), model + u'!');
    // Everything removed, and written again.
    text.replace(0, text.size(), u"");
    QCOMPARE(text.size(), 0);
    text.replace(0, 0, u"new");
    QCOMPARE(text.toString(), QString("new"));
}

QTEST_APPLESS_MAIN(TestChunkedText)
#include "tst_chunkedtext.moc"
