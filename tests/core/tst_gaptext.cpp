#include "core/GapText.h"

#include <QRandomGenerator>
#include <QTest>

// Text edited around a moving free room reads back as the same edits on a plain string.
class TestGapText : public QObject {
    Q_OBJECT
private slots:
    void editsMatchAPlainString();
};

void TestGapText::editsMatchAPlainString()
{
    QRandomGenerator random(7);
    QString model = QStringLiteral("start text");
    GapText text(model);
    for (int step = 0; step < 3000; ++step) {
        const qsizetype from = random.bounded(int(model.size() + 1));
        // Mostly short edits near each other, now and then a long one or a jump.
        const qsizetype to = qMin(model.size(), from + random.bounded(step % 50 == 0 ? 400 : 4));
        QString with(random.bounded(step % 97 == 0 ? 5000 : 3), QChar(u'a' + step % 26));
        model.replace(from, to - from, with);
        text.replace(from, to, with);
        QCOMPARE(text.size(), model.size());
        const qsizetype a = random.bounded(int(model.size() + 1));
        const qsizetype b = a + random.bounded(int(model.size() - a + 1));
        QCOMPARE(text.mid(a, b), model.mid(a, b - a));
    }
    QCOMPARE(text.toString(), model);
    // Out-of-range ends are clamped, as a document's positions would be.
    QCOMPARE(text.mid(-5, model.size() + 5), model);
    text.replace(model.size() + 3, model.size() + 9, u"!");
    QCOMPARE(text.toString(), model + u'!');
}

QTEST_APPLESS_MAIN(TestGapText)
#include "tst_gaptext.moc"
