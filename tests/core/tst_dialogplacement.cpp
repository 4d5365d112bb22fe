#include "core/DialogPlacement.h"

#include <QtTest>

class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void clearOf_data()
    {
        QTest::addColumn<QRect>("spot");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        const int g = DialogPlacement::Gap;
        QTest::newRow("below") << QRect(100, 100, 50, 20) << QSize(300, 200) << QPoint(100, 120 + g);
        QTest::newRow("above near the bottom") << QRect(100, 700, 50, 20) << QSize(300, 200) << QPoint(100, 700 - g - 200);
        QTest::newRow("kept left of the right edge") << QRect(900, 100, 50, 20) << QSize(300, 200) << QPoint(724, 120 + g);
        QTest::newRow("kept off the left edge") << QRect(-40, 100, 50, 20) << QSize(300, 200) << QPoint(0, 120 + g);
        QTest::newRow("too tall: beside") << QRect(100, 300, 50, 20) << QSize(300, 700) << QPoint(150 + g, 68);
        QTest::newRow("too tall, no room beside: left") << QRect(800, 300, 50, 20) << QSize(300, 700)
                                                        << QPoint(800 - g - 300, 68);
    }
    void clearOf()
    {
        QFETCH(QRect, spot);
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        const QRect screen(0, 0, 1024, 768);
        const QPoint got = DialogPlacement::clearOf(spot, size, screen);
        QCOMPARE(got, at);
        QVERIFY(!QRect(got, size).intersects(spot));
        QVERIFY(screen.contains(QRect(got, size)));
    }
};

QTEST_GUILESS_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
