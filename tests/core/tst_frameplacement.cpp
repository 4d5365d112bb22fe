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

    // The first start keeps the default on a small screen and makes room on a larger one.
    void firstStart_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("needed");
        QTest::addColumn<QRect>("placed");
        const QSize needed(900, 500);
        QTest::newRow("800 x 600") << QSize(800, 600) << QRect(0, 0, 800, 560) << needed << QRect(67, 67, 433, 457);
        QTest::newRow("1024 x 600") << QSize(1024, 600) << QRect(0, 0, 1024, 600) << needed << QRect(67, 67, 433, 457);
        QTest::newRow("1000 x 768") << QSize(1000, 768) << QRect(0, 0, 1000, 768) << needed << QRect(67, 67, 433, 457);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QRect(0, 0, 1024, 740) << needed << QRect(67, 67, 900, 500);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(0, 0, 1920, 1040) << needed << QRect(67, 67, 900, 500);
        QTest::newRow("wider than fits from the default place")
            << QSize(1024, 768) << QRect(0, 0, 1024, 740) << QSize(1000, 700) << QRect(24, 40, 1000, 700);
        QTest::newRow("more than the screen has")
            << QSize(1024, 768) << QRect(0, 30, 1024, 738) << QSize(1300, 900) << QRect(0, 30, 1024, 738);
        QTest::newRow("default already roomy enough")
            << QSize(1280, 1024) << QRect(0, 0, 1280, 1024) << QSize(300, 200) << QRect(67, 67, 433, 457);
        QTest::newRow("a screen right of the first")
            << QSize(1280, 1024) << QRect(1280, 0, 1280, 1000) << needed << QRect(1280, 67, 900, 500);
    }
    void firstStart()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        QFETCH(QSize, needed);
        QFETCH(QRect, placed);
        QCOMPARE(FramePlacement::firstStart(QRect(67, 67, 433, 457), needed, screen, available), placed);
    }

    void noScreensKeepsThePlacement()
    {
        QCOMPARE(FramePlacement::onScreen(QRect(-9000, 0, 10, 10), {}), QRect(-9000, 0, 10, 10));
    }
};

QTEST_GUILESS_MAIN(TestFramePlacement)
#include "tst_frameplacement.moc"
