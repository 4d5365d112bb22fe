#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/PlatformMap.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

// What a menu shows for an item (its text with the shortcut after a tab) is only reachable
// from inside.
struct ShownMenu : QMenu {
    using QMenu::initStyleOption;
};

class TestFrame : public QObject, public FrameFixture {
    Q_OBJECT

    QStringList menuBarTitles() const
    {
        QStringList out;
        for (QAction *a : frame->menuBar()->actions())
            out << a->text();
        return out;
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    // A file that takes a while to read shows the busy cursor and a progress bar in the status bar.
    void largeFileShowsProgress()
    {
        MDIForm1 &f = start();
        f.show();
        const QString path = env->path("big.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("A line of ordinary prose for the progress bar.\r\n").repeated(30000));
        file.close();
        auto *bar = f.findChild<QProgressBar *>("ProgressBar1");
        QVERIFY(bar && bar->isHidden());
        QList<int> values;
        bool shown = true;
        connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
            values.append(v);
            shown = shown && bar->isVisible();
        });
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        QVERIFY(values.size() > 2);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(values.last(), 100);
        QVERIFY(shown);
        QVERIFY(bar->isHidden());
        QCOMPARE(env->busy.begun, QStringList{"+Opening big.txt"});
        QVERIFY(env->busy.cursorWasBusy);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(doc->Text1->Text().size(), 30000 * 48);
    }

    void firstStartUsesDefaultPlacementAndBoxes()
    {
        MDIForm1 &f = start();
        QVERIFY(f.windowTitle().startsWith("Quire"));
        // The size holds once the frame is laid out: nothing in it may ask for more.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        QCOMPARE(f.pos(), QPoint(PlatformMap::twipsToPixelsX(1000), PlatformMap::twipsToPixelsY(1000)));
        QCOMPARE(f.size(), QSize(PlatformMap::twipsToPixelsX(6500), PlatformMap::twipsToPixelsY(6500)));
        const QString welcome = f.statusText(1), caret = f.statusText(2);
        f.setMessage("A message much longer than the first panel has room for at this size");
        f.setstatusbar("Pos: 1234567:1234567  Ln 123456/123456  Col 123456 ");
        QApplication::processEvents();
        QCOMPARE(f.size(), QSize(PlatformMap::twipsToPixelsX(6500), PlatformMap::twipsToPixelsY(6500)));
        f.setMessage(welcome);
        f.setstatusbar(caret);
        QCOMPARE(f.statusText(1), QString("Welcome to Corvina."));
        QCOMPARE(f.Combo2()->count(), 68);
        QCOMPARE(f.Combo2()->itemText(0), QString(" 5"));
        QCOMPARE(f.Combo2()->itemText(67), QString(" 72"));
        QVERIFY(f.Combo1()->findText(QString()) < 0);
        QStringList fonts;
        for (int i = 0; i < f.Combo1()->count(); ++i)
            fonts << f.Combo1()->itemText(i);
        QStringList sorted = fonts;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(fonts, sorted);
        QCOMPARE(f.activeDocument()->caption(), QString("Untitled:1"));
        QCOMPARE(f.statusText(2), QString("Pos: 1  Ln 1/1  Col 1 "));
    }

    void placementIsStoredOnCloseUnlessMinimised()
    {
        {
            MDIForm1 &f = start();
            f.move(120, 90);
            f.resize(700, 500);
            QVERIFY(f.close());
            const double stored = env->settings->get("Settings", "MainWidth").toFloat();
            QCOMPARE(qRound(stored), qRound(PlatformMap::pixelsToTwipsX(f.width())));
            frame.reset();
        }
        {
            MDIForm1 &f = start();
            QCOMPARE(f.size(), QSize(700, 500));
            const QString before = env->settings->get("Settings", "MainLeft");
            f.move(10, 10);
            f.showMinimized();
            QVERIFY(f.close());
            QCOMPARE(env->settings->get("Settings", "MainLeft"), before);
        }
    }

    // A placement stored off every screen comes back onto the screen, shrunk to fit it.
    void placementOffEveryScreenComesBack_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("right of the screen") << "300000" << "1000" << "6500" << "6500";
        QTest::newRow("above the screen") << "1000" << "-90000" << "6500" << "6500";
        QTest::newRow("off and too large") << "-200000" << "-200000" << "90000" << "90000";
    }
    void placementOffEveryScreenComesBack()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, width);
        QFETCH(QString, height);
        const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        const QStringList values{left, top, width, height};
        for (int i = 0; i < 4; ++i)
            env->settings->set("Settings", keys[i], values[i]);
        MDIForm1 &f = start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(QRect(f.pos(), f.size())),
                 qPrintable(QString("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())));
        const QSize stored(PlatformMap::twipsToPixelsX(width.toDouble()), PlatformMap::twipsToPixelsY(height.toDouble()));
        if (screen.size().expandedTo(stored) == screen.size()) {
            QCOMPARE(f.size(), stored);
        } else {
            // Nearly the whole screen, with room left for the title bar and borders.
            QVERIFY(f.width() > screen.width() - 64 && f.height() > screen.height() - 64);
        }
    }

    void documentsAreNumberedAndNeverReused()
    {
        MDIForm1 &f = start();
        f.activeDocument()->subWindow()->close();
        flush();
        QVERIFY(!f.activeDocument());
        QCOMPARE(menuBarTitles(), QStringList({"&File"}));
        Notepad *second = f.NewDocument({});
        QCOMPARE(second->caption(), QString("Untitled:2"));
        f.NewDocument({});
        f.NewDocument({});
        QCOMPARE(tabTexts(), QStringList({"Untitled:2", "Untitled:3", "Untitled:4"}));
        QCOMPARE(f.TabStrip1()->currentIndex(), 2);
        QCOMPARE(menuBarTitles(),
                 QStringList({"&File", "&Edit", "&View", "&Insert", "&Format", "&Tools", "&Window", "&Help"}));
    }

    void noLimitOnTheNumberOfDocuments()
    {
        MDIForm1 &f = start();
        for (int i = 0; i < 260; ++i) {
            Notepad *doc = f.NewDocument({});
            QVERIFY(doc);
            doc->subWindow()->close();
        }
        flush();
        Notepad *doc = f.NewDocument({});
        QVERIFY(doc);
        QCOMPARE(doc->caption(), QString("Untitled:262"));
    }

    // By whatever path it is named, an open file is not opened twice: its window comes forward.
    void openingAnOpenFileActivatesIt_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("same path") << "a.txt";
        QTest::newRow("link") << "link.txt";
        QTest::newRow("roundabout") << "sub/../a.txt";
    }
    void openingAnOpenFileActivatesIt()
    {
        QFETCH(QString, via);
        MDIForm1 &f = start();
        const QString path = env->path("a.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        QVERIFY(QFile::link(path, env->path("link.txt")));
        QVERIFY(QDir().mkpath(env->path("sub")));
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        QCOMPARE(doc->Text1->Text(), QString("hello"));
        f.NewDocument({});
        QCOMPARE(f.activeDocument()->caption(), QString("Untitled:3"));
        env->prompts.fileAnswers.push_back(env->path(via));
        f.activeDocument()->trigger("mnuopen");
        QCOMPARE(f.documentTable().counter(), 3);
        QCOMPARE(f.activeDocument(), doc);
    }

    void closePromptAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveAccepted");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("fileWritten");
        QTest::newRow("no") << int(PromptService::No) << false << true << false;
        QTest::newRow("cancel") << int(PromptService::Cancel) << false << false << false;
        QTest::newRow("yes, saved") << int(PromptService::Yes) << true << true << true;
        QTest::newRow("yes, save cancelled keeps the window") << int(PromptService::Yes) << false << false << false;
    }
    void closePromptAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveAccepted);
        QFETCH(bool, closed);
        QFETCH(bool, fileWritten);
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setSelText("typed");
        QCOMPARE(doc->changedMarker(), Notepad::Changed);
        env->prompts.messageAnswers.push_back(PromptService::Answer(answer));
        const QString path = env->path("saved.rtf");
        if (answer == PromptService::Yes)
            env->prompts.fileAnswers.push_back(saveAccepted ? std::optional<QString>(path) : std::nullopt);
        QPointer<Notepad> guard(doc);
        doc->subWindow()->close();
        flush();
        QCOMPARE(env->prompts.messages().value(0),
                 QString("The text in [Untitled:1] has changed.\r\nDo you want to save the changes?"));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Quire"));
        QCOMPARE(env->prompts.asked.value(0).icon, PromptService::Icon::Warning);
        QCOMPARE(guard.isNull(), closed);
        QCOMPARE(QFile::exists(path), fileWritten);
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    void failedSaveInClosePromptKeepsWindowAndTellsWhy()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setSelText("precious");
        env->prompts.messageAnswers.push_back(PromptService::Yes);
        env->prompts.fileAnswers.push_back(env->path("missing-folder/x.rtf"));
        env->prompts.messageAnswers.push_back(PromptService::Ok);
        QPointer<Notepad> guard(doc);
        doc->subWindow()->close();
        flush();
        QVERIFY(guard);
        QCOMPARE(doc->Text1->Text(), QString("precious"));
        QVERIFY(env->prompts.messages().value(1).contains("could not be saved"));
    }

    // The marker means "changed since the last load, save or revert": switching windows never
    // clears it, so every way of closing still asks.
    void changesSurviveSwitchingWindows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close") << "mnuclose";
        QTest::newRow("close all") << "mnucloseall";
        QTest::newRow("exit") << "mnuexit";
        QTest::newRow("frame close") << "frame";
    }
    void changesSurviveSwitchingWindows()
    {
        QFETCH(QString, how);
        MDIForm1 &f = start();
        QPointer<Notepad> first = f.activeDocument();
        first->Text1->setSelText("abc");
        Notepad *second = f.NewDocument({});
        f.mdiArea()->setActiveSubWindow(first->subWindow());
        f.mdiArea()->setActiveSubWindow(second->subWindow());
        f.mdiArea()->setActiveSubWindow(first->subWindow());
        QCOMPARE(first->changedMarker(), Notepad::Changed);
        env->prompts.messageAnswers = {PromptService::Cancel};
        if (how == "frame")
            QVERIFY(!f.close());
        else
            first->trigger(how);
        flush();
        QCOMPARE(env->prompts.messages(),
                 QStringList({"The text in [Untitled:1] has changed.\r\nDo you want to save the changes?"}));
        QVERIFY(first);
        QCOMPARE(first->Text1->Text(), QString("abc"));
        QVERIFY(!f.isEnding());
    }

    // The changed document's tab carries a star until it is saved; its tooltip names the file.
    void tabMarksChangedDocuments()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        QCOMPARE(tabText(doc), QString("Untitled:1"));
        doc->Text1->setSelText("x");
        QCOMPARE(tabText(doc), QString("Untitled:1 *"));
        QCOMPARE(f.TabStrip1()->tabToolTip(0), QString("Untitled:1"));
        const QString path = env->path("starred.rtf");
        env->prompts.fileAnswers.push_back(path);
        doc->trigger("mnusave");
        QCOMPARE(tabText(doc), path);
        QCOMPARE(f.TabStrip1()->tabToolTip(0), path);
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
        doc->Text1->setSelText("y");
        QCOMPARE(tabText(doc), path + " *");
    }

    // Opening leaves the document unchanged; a change offers the revert, whatever windows are
    // activated since, until the document is saved.
    void revertIsOfferedWhileATitledDocumentIsChanged()
    {
        MDIForm1 &f = start();
        const QString path = env->path("r.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("saved");
        file.close();
        Notepad *doc = f.NewDocument(path);
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
        QVERIFY(!doc->action("mnurevert")->isEnabled());
        QCOMPARE(tabText(doc), path);
        doc->Text1->setSelText("more ");
        QVERIFY(doc->action("mnurevert")->isEnabled());
        Notepad *other = f.NewDocument({});
        f.mdiArea()->setActiveSubWindow(doc->subWindow());
        QVERIFY(doc->action("mnurevert")->isEnabled());
        doc->trigger("mnusave");
        QVERIFY(!doc->action("mnurevert")->isEnabled());
        // An untitled document never offers it.
        other->Text1->setSelText("typed");
        QVERIFY(!other->action("mnurevert")->isEnabled());
        QPointer<Notepad> guard(doc);
        doc->subWindow()->close();
        flush();
        QVERIFY(!guard);
        QVERIFY(env->prompts.asked.isEmpty());
    }

    void closeAllGoesOnPastACancel()
    {
        MDIForm1 &f = start();
        QList<QPointer<Notepad>> docs{f.activeDocument(), f.NewDocument({}), f.NewDocument({})};
        for (auto &d : docs)
            d->setChangedMarker(Notepad::Changed);
        env->prompts.messageAnswers = {PromptService::No, PromptService::Cancel, PromptService::No};
        f.CloseAll();
        flush();
        QVERIFY(!docs[0]);
        QVERIFY(docs[1]);
        QVERIFY(!docs[2]);
        QCOMPARE(tabTexts(), QStringList({"Untitled:2 *"}));
    }

    void frameCloseStopsAtCancel()
    {
        MDIForm1 &f = start();
        QList<QPointer<Notepad>> docs{f.activeDocument(), f.NewDocument({}), f.NewDocument({})};
        for (auto &d : docs)
            d->setChangedMarker(Notepad::Changed);
        env->prompts.messageAnswers = {PromptService::No, PromptService::Cancel};
        QVERIFY(!f.close());
        flush();
        QVERIFY(!docs[0]);
        QVERIFY(docs[1]);
        QVERIFY(docs[2]);
        QVERIFY(f.isVisible());
        QVERIFY(env->settings->get("Settings", "MainLeft").isEmpty());
    }

    // Exit asks about each changed document: Cancel keeps the program, No discards, Yes saves.
    void exitAsksAboutEachChangedDocument()
    {
        MDIForm1 &f = start();
        Notepad *first = f.activeDocument();
        first->Text1->setSelText("one");
        Notepad *second = f.NewDocument({});
        second->Text1->setSelText("two");
        f.NewDocument({});
        env->prompts.messageAnswers = {PromptService::Cancel};
        f.activeDocument()->trigger("mnuexit");
        QVERIFY(!f.isEnding());
        QVERIFY(f.isVisible());
        QCOMPARE(env->prompts.messages().size(), 1);
        const QString path = env->path("two.rtf");
        env->prompts.messageAnswers = {PromptService::No, PromptService::Yes};
        env->prompts.fileAnswers = {path};
        f.activeDocument()->trigger("mnuexit");
        QVERIFY(f.isEnding());
        QCOMPARE(env->prompts.messages().size(), 3);
        QVERIFY(env->prompts.messages().value(2).contains("[Untitled:2]"));
        QVERIFY(QFile::exists(path));
        QVERIFY(env->settings->get("Settings", "MainLeft").isEmpty());
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    // Ctrl+Shift+S saves as and Ctrl+F4 closes the document, as in other editors.
    void fileShortcuts()
    {
        MDIForm1 &f = start();
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Notepad *doc = f.activeDocument();
        QCOMPARE(doc->action("mnusaveas")->shortcut(), QKeySequence("Ctrl+Shift+S"));
        QCOMPARE(doc->action("mnuclose")->shortcut(), QKeySequence("Ctrl+F4"));
        doc->Text1->setFocus();
        env->prompts.fileAnswers.push_back(std::nullopt);
        QTest::keyClick(doc->Text1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(env->prompts.asked.value(0).title, QString("Save As"));
        QPointer<Notepad> guard(doc);
        QTest::keyClick(doc->Text1, Qt::Key_F4, Qt::ControlModifier);
        flush();
        QVERIFY(!guard);
    }

    // Every window's View marks show what the frame shows, whichever window changed it and
    // however it changed; a click inverts what the frame shows.
    void viewMarksShowTheFrame_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("part");
        using V = Workspace::View;
        QTest::newRow("standard") << "mnustandar" << "Toolbar1" << int(V::StandardToolbar);
        QTest::newRow("font") << "mnufonttoolbar" << "Toolbar2" << int(V::FontToolbar);
        QTest::newRow("tools") << "mnutoolstoolbar" << "Toolbar3" << int(V::ToolsToolbar);
        QTest::newRow("others") << "mnuwindowtoolbar" << "Toolbar4" << int(V::OthersToolbar);
        QTest::newRow("rulers") << "mnuruler" << "Picture1" << int(V::Rulers);
        QTest::newRow("status") << "mnustatusbar" << "StatusBar1" << int(V::StatusBar);
        QTest::newRow("tabs") << "mnudoctabs" << "Picture4" << int(V::DocumentTabs);
        QTest::newRow("file tree") << "mnufiletreeview" << "Picture3" << int(V::FileTree);
    }
    void viewMarksShowTheFrame()
    {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QFETCH(int, part);
        MDIForm1 &f = start();
        Notepad *a = f.activeDocument();
        Notepad *b = f.NewDocument({});
        QWidget *w = f.findChild<QWidget *>(target);
        QVERIFY(w);
        auto marks = [&] { return QList<bool>{a->action(item)->isChecked(), b->action(item)->isChecked()}; };
        const bool startShown = w->isVisible();
        QCOMPARE(marks(), QList<bool>({startShown, startShown}));
        b->trigger(item);
        QCOMPARE(w->isVisible(), !startShown);
        QCOMPARE(marks(), QList<bool>({!startShown, !startShown}));
        a->trigger(item);
        QCOMPARE(w->isVisible(), startShown);
        QCOMPARE(marks(), QList<bool>({startShown, startShown}));
        // Hidden or shown some other way: the menu reads the frame as it opens.
        f.setViewShown(Workspace::View(part), !startShown);
        const char *menu = target.startsWith("Toolbar") ? "mnutoolbar" : "mnuview";
        QMetaObject::invokeMethod(a->menus().menus.value(menu), "aboutToShow");
        QCOMPARE(a->action(item)->isChecked(), !startShown);
        a->trigger(item);
        QCOMPARE(w->isVisible(), startShown);
        // A window opened later starts with the frame's state too.
        f.setViewShown(Workspace::View(part), !startShown);
        QCOMPARE(f.NewDocument({})->action(item)->isChecked(), !startShown);
    }

    // Each item shows its shortcut, those of submenus (Encryption) too, also on desktops that
    // hide shortcuts in pop-up menus when the menu opens as one (not from the menu bar).
    void menuItemsShowTheirShortcuts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("encrypt hex") << "mnuencrypthHex" << "Shift+F1";
        QTest::newRow("decrypt hex") << "mnudecrypthex" << "Shift+F2";
        QTest::newRow("encrypt binary") << "mnuencryptbinary" << "Shift+F3";
        QTest::newRow("decrypt binary") << "mnudecryptbinary" << "Shift+F4";
        QTest::newRow("bold") << "mnubold" << "Ctrl+B";
        QTest::newRow("cut") << "mnucut" << "Ctrl+X";
    }
    void menuItemsShowTheirShortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        // What such a desktop's theme sets when the program starts.
        const bool keep = QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
        QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
        const auto restore = qScopeGuard(
            [keep] { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, keep); });
        MDIForm1 &f = start();
        QAction *a = f.activeDocument()->action(item);
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
        auto *menu = qobject_cast<QMenu *>(a->parent());
        QVERIFY(menu);
        menu->popup(f.mapToGlobal(QPoint(20, 20)));
        QStyleOptionMenuItem shown;
        // Through a member pointer: the menu is a QMenu, not a ShownMenu.
        void (QMenu::*initOption)(QStyleOptionMenuItem *, const QAction *) const = &ShownMenu::initStyleOption;
        (menu->*initOption)(&shown, a);
        menu->hide();
        QCOMPARE(shown.text.section('\t', 1), QKeySequence(shortcut).toString(QKeySequence::NativeText));
    }

    void fontBoxesSetTheSelection()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        doc->Text1->setText("some text");
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(4);
        f.Combo2()->setEditText("12");
        QTest::keyClick(f.Combo2()->lineEdit(), Qt::Key_Return);
        QCOMPARE(doc->Text1->SelFontSize(), std::optional<double>(12));
        f.Combo2()->setEditText(" 30");
        QTest::keyClick(f.Combo2()->lineEdit(), Qt::Key_Enter);
        QCOMPARE(doc->Text1->SelFontSize(), std::optional<double>(30));
        f.Combo2()->setEditText("nonsense");
        QTest::keyClick(f.Combo2()->lineEdit(), Qt::Key_Return);
        QCOMPARE(doc->Text1->SelFontSize(), std::optional<double>(30));
        const QString family = f.Combo1()->itemText(0);
        f.Combo1()->setEditText(family);
        QTest::keyClick(f.Combo1()->lineEdit(), Qt::Key_Return);
        QCOMPARE(doc->Text1->SelFontName(), std::optional<QString>(family));
    }

    // A refused size leaves the box showing the selection's size, not the refused text.
    void fontSizeBoxRefusesBadSizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-4";
        QTest::newRow("too large") << "2000";
        QTest::newRow("empty") << "";
    }
    void fontSizeBoxRefusesBadSizes()
    {
        QFETCH(QString, typed);
        MDIForm1 &f = start();
        RichTextBox *t = f.activeDocument()->Text1;
        t->setText("some text");
        t->setSelStart(0);
        t->setSelLength(4);
        t->setSelFontSize(18);
        f.Combo2()->setEditText(typed);
        QTest::keyClick(f.Combo2()->lineEdit(), Qt::Key_Return);
        QCOMPARE(t->SelFontSize(), std::optional<double>(18));
        QCOMPARE(f.Combo2()->currentText(), QString("18"));
        QVERIFY(env->prompts.asked.isEmpty());
    }

    void toolbarDispatch()
    {
        MDIForm1 &f = start();
        QCOMPARE(f.toolbar(1)->actions().size(), 16);
        QCOMPARE(f.toolbar(2)->actions().size(), 13 + 1);  // the placeholder holds two boxes
        QCOMPARE(f.toolbar(3)->actions().size(), 9);
        QCOMPARE(f.toolbar(4)->actions().size(), 9);
        Notepad *doc = f.activeDocument();
        RichTextBox *t = doc->Text1;
        t->setText("abc\r\ndef");
        t->setSelStart(0);
        t->setSelLength(3);
        f.toolButton(2, "Bold")->trigger();
        QCOMPARE(t->SelBold(), std::optional<bool>(true));
        f.toolButton(2, "Center")->trigger();
        QCOMPARE(t->SelAlignment(), std::optional<int>(RichTextBox::AlignCenter));
        QVERIFY(f.toolButton(2, "Center")->isChecked());
        QVERIFY(!f.toolButton(2, "Left")->isChecked());
        f.toolButton(2, "Bullet")->trigger();
        QCOMPARE(t->SelBullet(), std::optional<bool>(true));
        f.toolButton(2, "Bullet")->trigger();
        QCOMPARE(t->SelBullet(), std::optional<bool>(false));
        QCOMPARE(t->SelHangingIndent(), std::optional<bool>(false));

        f.toolButton(4, "Tip")->trigger();
        QCOMPARE(env->settings->get("StartUp", "ShowTip"), QString("1"));

        f.toolButton(1, "New")->trigger();
        QCOMPARE(f.activeDocument()->caption(), QString("Untitled:2"));
    }

    void toolbarFollowsTheSelection()
    {
        MDIForm1 &f = start();
        RichTextBox *t = f.activeDocument()->Text1;
        t->setText("bold plain");
        t->setSelStart(0);
        t->setSelLength(4);
        t->setSelBold(true);
        t->setSelStart(2);
        QVERIFY(f.toolButton(2, "Bold")->isChecked());
        t->setSelStart(0);
        t->setSelLength(7);
        QVERIFY(!f.toolButton(2, "Bold")->isChecked());
    }

    void statusBarText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << 0 << 0 << "Pos: 1  Ln 1/1  Col 1 ";
        QTest::newRow("second line") << "abcd\r\nefgh" << 9 << 0 << "Pos: 10  Ln 2/2  Col 4 ";
        QTest::newRow("selection from start") << "abcdefgh" << 0 << 5 << "Pos: 1:5  Ln 1/1  Col 1 ";
        QTest::newRow("start of a line") << "ab\r\ncd\r\nef" << 8 << 0 << "Pos: 9  Ln 3/3  Col 1 ";
        QTest::newRow("end of first line") << "ab\r\ncd" << 2 << 0 << "Pos: 3  Ln 1/2  Col 3 ";
        QTest::newRow("selection across lines") << "ab\r\ncd" << 1 << 4 << "Pos: 2:4  Ln 1/2  Col 2 ";
    }
    void statusBarText()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, length);
        QFETCH(QString, expected);
        MDIForm1 &f = start();
        RichTextBox *t = f.activeDocument()->Text1;
        t->SetTargetDevice(1);
        t->setText(text);
        t->setSelStart(selStart);
        t->setSelLength(length);
        QApplication::processEvents();
        f.DocumentSelChange(t);
        QCOMPARE(f.statusText(2), expected);
    }

    // The content can change under a caret that stays (Delete joining two lines); the caret
    // text follows. With the last document gone there is no caret to describe.
    void caretTextFollowsChangesAndGoesWithTheLastDocument()
    {
        MDIForm1 &f = start();
        Notepad *doc = f.activeDocument();
        RichTextBox *t = doc->Text1;
        t->setText("ab\r\ncd");
        t->setSelStart(2);
        QApplication::processEvents();
        QCOMPARE(f.statusText(2), QString("Pos: 3  Ln 1/2  Col 3 "));
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(t->Text(), QString("abcd"));
        QApplication::processEvents();
        QCOMPARE(f.statusText(2), QString("Pos: 3  Ln 1/1  Col 3 "));
        doc->trigger("mnuselectall");
        doc->trigger("mnudelete");
        QApplication::processEvents();
        QCOMPARE(f.statusText(2), QString("Pos: 1  Ln 1/1  Col 1 "));
        doc->setChangedMarker(Notepad::NotChanged);
        doc->subWindow()->close();
        flush();
        QVERIFY(!f.activeDocument());
        QCOMPARE(f.statusText(2), QString());
    }

    void activationUpdatesStatusAtOnce()
    {
        MDIForm1 &f = start();
        Notepad *a = f.activeDocument();
        a->Text1->setText("one\r\ntwo");
        a->Text1->setSelStart(6);
        Notepad *b = f.NewDocument({});
        QCOMPARE(f.statusText(2), QString("Pos: 1  Ln 1/1  Col 1 "));
        f.mdiArea()->setActiveSubWindow(a->subWindow());
        QCOMPARE(f.statusText(2), QString("Pos: 7  Ln 2/2  Col 2 "));
        Q_UNUSED(b);
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
