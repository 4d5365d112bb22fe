#include "app/MDIForm1.h"
#include "app/TitlebarButton.h"
#include "app/clsSysTray.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FakeTrayIcon.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>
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

    // However narrow the frame, the button covers no menu title (nor the menu bar's button for
    // the titles that do not fit): it steps aside or hides while the titles reach its place.
    void buttonCoversNoMenuTitle_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("longerHelp");   // added to the Help title once the frame is shown
        for (int width : {260, 420, 430, 440, 460, 480})
            QTest::addRow("%d px", width) << width << 1 << QString();
        QTest::newRow("frame menu, 200 px") << 200 << 0 << QString();
        // Titles that end ever nearer the frame's right edge, then go past it.
        for (const char *more : {" me", " me now", " me now, please", " me now, please, at once"})
            QTest::addRow("&Help%s, 440 px", more) << 440 << 1 << QString(more);
    }
    void buttonCoversNoMenuTitle()
    {
        QFETCH(int, width);
        QFETCH(int, documents);
        QFETCH(QString, longerHelp);
        MDIForm1 &f = startWithTray(true);
        if (!documents)
            f.activeDocument()->subWindow()->close();
        f.resize(width, 400);
        QApplication::processEvents();
        QMenuBar *bar = f.menuBar();
        if (!longerHelp.isEmpty())
            bar->actions().at(7)->setText("&Help" + longerHelp);
        QApplication::processEvents();
        TitlebarButton *b = f.titlebarButton();
        const auto inFrame = [&](const QRect &r) { return QRect(bar->mapTo(&f, r.topLeft()), r.size()); };
        QList<std::pair<QString, QRect>> titles;
        for (QAction *a : bar->actions())
            if (a->isVisible())
                titles.append({a->text(), inFrame(bar->actionGeometry(a))});
        for (const QToolButton *more : bar->findChildren<QToolButton *>())
            if (more->isVisible()) {
                // The titles behind it are not drawn on the bar.
                const QRect shown(more->mapTo(&f, QPoint()), more->size());
                titles.removeIf([&](const auto &t) { return t.second.right() >= shown.left(); });
                titles.append({"more", shown});
            }
        QVERIFY(!titles.isEmpty());
        if (documents && longerHelp.isEmpty())
            QCOMPARE(titles[7].first, QString("&Help"));
        for (const auto &[text, rect] : titles)
            QVERIFY2(!b->isVisible() || !b->geometry().intersects(rect),
                     qPrintable(QString("%1 at %2..%3, the button at %4..%5 of %6")
                                    .arg(text).arg(rect.left()).arg(rect.right())
                                    .arg(b->geometry().left()).arg(b->geometry().right()).arg(f.width())));
        // Where it shows, it is still on the menu bar's row, inside the frame, and clickable.
        if (b->isVisible()) {
            QCOMPARE(b->y(), TitlebarButton::FromTop);
            QVERIFY(f.rect().contains(b->geometry()));
            QCOMPARE(f.childAt(b->geometry().center()), b);
        }
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
