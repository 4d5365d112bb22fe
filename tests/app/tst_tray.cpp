#include "app/MDIForm1.h"
#include "app/TitlebarButton.h"
#include "app/clsSysTray.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FakeTrayIcon.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>

class TestTray : public QObject, public FrameFixture {
    Q_OBJECT

    MDIForm1 &startWithTray(bool available)
    {
        FakeTrayIcon::install(available);
        MDIForm1 &f = start();
        f.show();
        return f;
    }
    FakeTrayIcon &icon() const { return *FakeTrayIcon::last(); }
    void sendToTray() const { QTest::mouseClick(frame->titlebarButton(), Qt::LeftButton); }
    QMenu *trayMenu() const { return frame->frameMenus().menus.value("mnutraymenu"); }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        tearDown();
        FakeTrayIcon::uninstall();
    }

    void iconSetUpAtStart()
    {
        startWithTray(true);
        QCOMPARE(icon().toolTip, QString("Restore Corvina"));
        QVERIFY(!icon().icon.isNull());
        QVERIFY(!icon().visible);
    }

    // With a tray the frame hides behind the icon; without one it is only minimised, so it can
    // always be brought back.
    void buttonHidesOrOnlyMinimises_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("tray") << true;
        QTest::newRow("no tray") << false;
    }
    void buttonHidesOrOnlyMinimises()
    {
        QFETCH(bool, available);
        MDIForm1 &f = startWithTray(available);
        sendToTray();
        QCOMPARE(f.isVisible(), !available);
        QCOMPARE(icon().visible, available);
        QVERIFY(f.isMinimized());
    }

    void doubleClickRestoresNormalState()
    {
        MDIForm1 &f = startWithTray(true);
        f.showMaximized();
        sendToTray();
        QVERIFY(!f.isVisible());
        icon().send(TrayIcon::Mouse::LButtonDblClk);
        QVERIFY(f.isVisible());
        QVERIFY(!f.isMaximized());
        QVERIFY(!f.isMinimized());
        QVERIFY(!icon().visible);
    }

    void rightClickPopsUpTheTrayMenu()
    {
        startWithTray(true);
        sendToTray();
        QMenu *menu = trayMenu();
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(texts, QStringList({"&Restore Corvina", "-", "&Quit"}));
        icon().send(TrayIcon::Mouse::RButtonUp);
        QVERIFY(menu->isVisible());
        menu->hide();
        icon().send(TrayIcon::Mouse::LButtonUp);
        QVERIFY(!menu->isVisible());
    }

    void restoreItemRestores()
    {
        MDIForm1 &f = startWithTray(true);
        f.showMaximized();
        sendToTray();
        trayMenu()->actions().first()->trigger();
        QVERIFY(f.isVisible());
        QVERIFY(!f.isMaximized());
        QVERIFY(!icon().visible);
        QVERIFY(env->prompts.asked.isEmpty());
    }

    // Quit asks about a changed document as Exit does; Cancel keeps the program and its icon.
    void quitAsksAboutChangedDocuments()
    {
        MDIForm1 &f = startWithTray(true);
        f.activeDocument()->Text1->setSelText("typed");
        sendToTray();
        QAction *quit = trayMenu()->actions().last();
        env->prompts.messageAnswers = {PromptService::Cancel};
        quit->trigger();
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(!f.isEnding());
        QVERIFY(icon().visible);
        QCOMPARE(f.documents().size(), 1);
        env->prompts.messageAnswers = {PromptService::No};
        quit->trigger();
        QVERIFY(f.isEnding());
        QVERIFY(!icon().visible);
    }

    void buttonSitsAtTheTopRight()
    {
        MDIForm1 &f = startWithTray(true);
        TitlebarButton *b = f.titlebarButton();
        QCOMPARE(b->text(), QString(" -"));
        QCOMPARE(b->toolTip(), QString("Send to tray"));
        QCOMPARE(b->size(), QSize(17, 14));
        for (int width : {500, 800}) {
            f.resize(width, 400);
            QApplication::processEvents();
            QCOMPARE(b->pos(), QPoint(f.width() - 75, 6));
            QVERIFY(b->isVisible());
            QCOMPARE(f.childAt(b->geometry().center()), b);
        }
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
