// The first start on a roomy screen (1280 x 1024): both toolbar rows show every button and the
// status bar shows its welcome text whole. A placement stored before is kept as it was.
#include "app/MDIForm1.h"
#include "platform/PlatformMap.h"
#include "support/FrameFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestFirstStart : public QObject, public FrameFixture {
    Q_OBJECT

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void theScreenIsRoomy()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 1024));
    }

    void toolbarsAndStatusTextFit()
    {
        MDIForm1 &f = start();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        const QSize fallback(PlatformMap::twipsToPixelsX(6500), PlatformMap::twipsToPixelsY(6500));
        QVERIFY2(f.width() > fallback.width(), qPrintable(QString::number(f.width())));
        QVERIFY(f.height() >= fallback.height());
        QVERIFY(f.frameGeometry().right() < 1280 && f.frameGeometry().bottom() < 1024);
        for (int n = 1; n <= 4; ++n) {
            QToolBar *tb = f.toolbar(n);
            QVERIFY(tb->isVisible());
            // A toolbar too narrow for its buttons puts them behind its extension button.
            for (const QToolButton *more : tb->findChildren<QToolButton *>("qt_toolbar_ext_button"))
                QVERIFY2(!more->isVisible(), qPrintable(tb->objectName()));
            QVERIFY2(tb->width() >= tb->sizeHint().width(),
                     qPrintable(QString("%1: %2 of %3").arg(tb->objectName()).arg(tb->width()).arg(tb->sizeHint().width())));
        }
        QCOMPARE(f.statusText(1), QString("Welcome to Corvina."));
        auto *panel = f.findChild<QLabel *>("Panel1");
        QVERIFY(panel);
        QVERIFY2(panel->width() >= panel->sizeHint().width(),
                 qPrintable(QString("%1 of %2").arg(panel->width()).arg(panel->sizeHint().width())));
    }

    void aStoredPlacementIsKept()
    {
        for (const auto &[key, value] : {std::pair{"MainLeft", "1500"}, {"MainTop", "1500"}, {"MainWidth", "9000"},
                                         {"MainHeight", "7500"}})
            env->settings->set("Settings", key, value);
        MDIForm1 &f = start();
        QCOMPARE(f.pos(), QPoint(PlatformMap::twipsToPixelsX(1500), PlatformMap::twipsToPixelsY(1500)));
        QCOMPARE(f.size(), QSize(PlatformMap::twipsToPixelsX(9000), PlatformMap::twipsToPixelsY(7500)));
    }
};

// The offscreen desktop is given one large screen before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"screens": [{"name": "roomy", "x": 0, "y": 0, "width": 1280, "height": 1024,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestFirstStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firststart.moc"
