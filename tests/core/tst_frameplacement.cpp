#include "core/FramePlacement.h"

#include <QTest>

// A stored frame placement off every screen comes back onto the nearest one.
class TestFramePlacement : public QObject {
    Q_OBJECT
private slots:
    void onScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("on the first screen") << QRect(67, 67, 433, 433) << QRect(67, 67, 433, 433);
        QTest::newRow("on the second screen") << QRect(2000, 300, 800, 600) << QRect(2000, 300, 800, 600);
        QTest::newRow("across both") << QRect(1000, 100, 800, 600) << QRect(1000, 100, 800, 600);
        QTest::newRow("mostly off, a corner left") << QRect(-700, -500, 750, 550) << QRect(-700, -500, 750, 550);
        QTest::newRow("a sliver left is too little") << QRect(-790, 10, 800, 600) << QRect(0, 10, 800, 600);
        QTest::newRow("right of everything") << QRect(5000, 200, 600, 400) << QRect(2600, 200, 600, 400);
        QTest::newRow("far above") << QRect(100, -3000, 600, 400) << QRect(100, 0, 600, 400);
        QTest::newRow("below the smaller screen") << QRect(200, 1050, 600, 400) << QRect(200, 624, 600, 400);
        QTest::newRow("too large as well") << QRect(9000, 9000, 4000, 3000) << QRect(1280, 0, 1920, 1080);
        QTest::newRow("negative, left of everything") << QRect(-6000, 500, 600, 400) << QRect(0, 500, 600, 400);
    }
    void onScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
        QCOMPARE(FramePlacement::onScreen(stored, screens), placed);
    }

    void noScreensKeepsThePlacement()
    {
        QCOMPARE(FramePlacement::onScreen(QRect(-9000, 0, 10, 10), {}), QRect(-9000, 0, 10, 10));
    }
};

QTEST_GUILESS_MAIN(TestFramePlacement)
#include "tst_frameplacement.moc"
