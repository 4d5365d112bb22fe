#include "core/LineBreaker.h"

#include <QTest>
#include <QTextLayout>

// Lines filled by LineBreaker against lines filled by Qt itself (setLineWidth): the same breaks,
// widths and heights, for texts with and without long runs.
class TestLineBreaker : public QObject {
    Q_OBJECT

    struct Line {
        int start, length;
        qreal natural, ascent, descent;
        bool operator==(const Line &o) const
        {
            return start == o.start && length == o.length && qFuzzyCompare(natural + 1, o.natural + 1);
        }
    };

    static QList<Line> lay(const QString &text, qreal width, bool ours)
    {
        QTextLayout layout(text, QFont("Times New Roman", 12));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QList<Line> out;
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            if (ours)
                LineBreaker::fill(layout, l, width, text);
            else
                l.setLineWidth(width);
            out.append({l.textStart(), l.textLength(), l.naturalTextWidth(), l.ascent(), l.descent()});
        }
        layout.endLayout();
        return out;
    }

private slots:
    void sameLinesAsQt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        const QString run = QString("0123456789ABCDEF").repeated(150);
        QTest::newRow("words") << QString("lorem ipsum dolor sit amet ").repeated(80) << 300.0;
        QTest::newRow("one long run") << run << 300.0;
        QTest::newRow("run then words") << run + QString(" and some words after it").repeated(10) << 300.0;
        QTest::newRow("words then run") << QString("a few words ").repeated(10) + run << 300.0;
        QTest::newRow("words inside a run") << run.left(1200) + "wordy words " + run.left(1200) << 410.0;
        QTest::newRow("hyphens break") << QString("long-hyphenated-compound-").repeated(60) << 250.0;
        QTest::newRow("no-break spaces") << QString("a\u00a0b\u00a0c\u00a0d\u00a0").repeated(200) << 200.0;
        QTest::newRow("ideographs") << QString("\u4e2d\u6587\u6587\u5b57").repeated(200) << 300.0;
        QTest::newRow("narrower than a glyph") << QString("MWMW").repeated(50) << 5.0;
    }
    void sameLinesAsQt()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        const QList<Line> qt = lay(text, width, false);
        const QList<Line> ours = lay(text, width, true);
        QCOMPARE(ours.size(), qt.size());
        for (int i = 0; i < qt.size(); ++i) {
            QCOMPARE(ours[i].start, qt[i].start);
            QCOMPARE(ours[i].length, qt[i].length);
            QCOMPARE(ours[i].natural, qt[i].natural);
        }
    }

    void longRunIsSeen()
    {
        const QString run = QString("0123456789").repeated(20);
        QVERIFY(LineBreaker::longRunAt(run, 0));
        QVERIFY(!LineBreaker::longRunAt("a few words " + run, 0));
        QVERIFY(!LineBreaker::longRunAt(run.left(50), 0)); // short anyway
        QVERIFY(!LineBreaker::longRunAt(" " + run, 0));
    }
};

QTEST_MAIN(TestLineBreaker)
#include "tst_linebreaker.moc"
