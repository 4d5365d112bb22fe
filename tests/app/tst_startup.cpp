/*
 * Qt Test cases for start-up: the splash screen that creates and shows the frame window and then
 * hides itself, the stay-on-top menu toggle, and the frame's own menu set. Each case builds a
 * TestEnv first.
 */
#include "app/Intro.h"
#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void splashLoadsTheFrameAndGoes()
    {
        TestEnv env;
        auto *intro = new Intro;
        // With delete-on-close off, closing the splash leaves the widget alive, so the delete at
        // the end is its only deletion.
        intro->setAttribute(Qt::WA_DeleteOnClose, false);
        intro->show();
        QVERIFY(intro->windowFlags() & Qt::SplashScreen);
        QVERIFY(!intro->frameWindow());
        // The frame is created only once the event loop runs, so this polls for up to 3000 ms
        // instead of checking once.
        QTRY_VERIFY_WITH_TIMEOUT(intro->frameWindow(), 3000);
        QVERIFY(!intro->isVisible());
        MDIForm1 *f = intro->frameWindow();
        QVERIFY(f->isVisible());
        QCOMPARE(f->activeDocument()->caption(), QString("Untitled:1"));
        // Turned off for the same reason as the splash: the explicit delete that follows must be
        // the only one.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        delete f;
        delete intro;
    }

    void stayOnTopFollowsTheCheckMark()
    {
        TestEnv env;
        MDIForm1 f;
        f.Form_Load();
        Notepad *doc = f.activeDocument();
        // The same item is triggered twice: the first sets the stay-on-top hint and must keep the
        // frame shown, the second clears it.
        doc->trigger("mnustayontop");
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f.isVisible());
        doc->trigger("mnustayontop");
        QVERIFY(!(f.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void frameMenuHasTheHiddenTrayMenu()
    {
        TestEnv env;
        MDIForm1 f;
        const BuiltMenus &m = f.frameMenus();
        // Exactly two top-level menus; the second is the one whose menu action must stay hidden.
        QCOMPARE(m.topLevel.size(), 2);
        QVERIFY(!m.topLevel[1]->menuAction()->isVisible());
        QCOMPARE(m.actions.value("mnunew")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(m.actions.value("mnuopen")->text(), QString("&Open ..."));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
