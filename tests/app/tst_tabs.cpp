/*
 * Qt Test cases for the frame's document tab strip, the Window menu's document list, the tile,
 * cascade and icon arrangements, the window-state commands and Duplicate Window, all run on a
 * FrameFixture. init sets the environment up before each case and cleanup tears it down after.
 * start() opens documents in a 1000x800 frame, and the helpers read each tab's document number,
 * look a document up by number and click a tab by index. Cases drive the frame through menu items
 * triggered on a document, toolbar button keys or MDIForm1 methods directly, then check the tab
 * bar and the QMdiArea subwindow geometry.
 */
#include "app/MDIForm1.h"
#include "document/DocumentFiles.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegion>
#include <QTabBar>
#include <QTest>

// Document tabs, the Window menu's arrangements and Duplicate Window.
class TestTabs : public QObject, public FrameFixture {
    Q_OBJECT

    // A frame large enough that arrangements have room to differ.
    MDIForm1 &start(int documents = 1)
    {
        // Events are processed after the resize so the area's layout has settled before any case
        // measures geometry.
        MDIForm1 &f = FrameFixture::start(documents);
        f.resize(1000, 800);
        QApplication::processEvents();
        return f;
    }
    // Each tab's data holds its document's number, so this lists the numbers in tab order,
    // independent of the captions.
    QList<int> tabNumbers() const
    {
        QList<int> out;
        for (int i = 0; i < frame->TabStrip1()->count(); ++i)
            out << frame->TabStrip1()->tabData(i).toInt();
        return out;
    }
    // Documents are looked up by their number, which starts at 1, not by tab index.
    Notepad *doc(int number) const { return frame->documentTable().at(number); }
    void clickTab(int index)
    {
        // Clicks the centre of the tab's rectangle with no modifier keys.
        QTest::mouseClick(frame->TabStrip1(), Qt::LeftButton, {}, frame->TabStrip1()->tabRect(index).center());
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void threeDocumentsGiveThreeTabsInOrder()
    {
        MDIForm1 &f = start(3);
        QCOMPARE(tabTexts(), QStringList({"Untitled:1", "Untitled:2", "Untitled:3"}));
        QCOMPARE(tabNumbers(), QList<int>({1, 2, 3}));
        // The last document opened is the selected one: with three documents that is index 2.
        QCOMPARE(f.TabStrip1()->currentIndex(), 2);
    }

    // Save As renames the saved document's own tab, whichever tab is selected; closing removes it.
    void tabsFollowSaveAsAndClose()
    {
        MDIForm1 &f = start(3);
        clickTab(0);
        QCOMPARE(f.activeDocument(), doc(1));
        const QString third = env->path("third.rtf"), first = env->path("first.rtf");
        // The queued answers are consumed in order: the third path by Save As of document 3, then
        // the first path by saving the untitled document 1.
        env->prompts.fileAnswers = {third, first};
        DocumentFiles::SaveDocumentAs(f, doc(3));
        DocumentFiles::SaveDocument(f, doc(1));
        QCOMPARE(tabTexts(), QStringList({first, "Untitled:2", third}));
        // Saving document 3 renamed only its own tab; the selection stayed on tab 0.
        QCOMPARE(f.TabStrip1()->currentIndex(), 0);
        QCOMPARE(doc(3)->caption(), third);

        doc(3)->subWindow()->close();
        flush();
        QCOMPARE(tabTexts(), QStringList({first, "Untitled:2"}));
        doc(1)->trigger("mnuclose");
        flush();
        QCOMPARE(tabTexts(), QStringList({"Untitled:2"}));
        // Closing renumbers nothing: the remaining tab keeps its document's number 2.
        QCOMPARE(tabNumbers(), QList<int>({2}));
        // No prompt was asked beyond the queued file answers.
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    // The selected tab is the active document's, however it became active.
    void selectedTabFollowsTheActiveDocument()
    {
        MDIForm1 &f = start(4);
        // The frame must be the active window before activation and Ctrl+Tab are exercised.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto selected = [&] { return f.TabStrip1()->tabData(f.TabStrip1()->currentIndex()).toInt(); };
        clickTab(1);
        QCOMPARE(f.activeDocument(), doc(2));
        QCOMPARE(selected(), 2);
        // A click into the window (the area activates it) or the Window menu (activate).
        f.mdiArea()->setActiveSubWindow(doc(3)->subWindow());
        QCOMPARE(selected(), 3);
        f.activate(doc(1));
        QCOMPARE(selected(), 1);
        // Ctrl+Tab goes to the next window.
        doc(1)->Text1->setFocus();
        QTest::keyClick(doc(1)->Text1, Qt::Key_Tab, Qt::ControlModifier);
        // The target of Ctrl+Tab is not pinned down; the check only needs the active document to
        // change and the tab to follow it.
        QVERIFY(f.activeDocument() != doc(1));
        QCOMPARE(selected(), f.activeDocument()->number());
        // Closing the active window selects the tab of the one that takes over.
        Notepad *closing = f.activeDocument();
        closing->subWindow()->close();
        flush();
        QVERIFY(f.activeDocument());
        QVERIFY(f.activeDocument() != closing);
        QCOMPARE(selected(), f.activeDocument()->number());
    }

    // Ten and more documents in a frame of the first-start size: no tab shrinks below an
    // untitled caption, the strip scrolls instead, the selected tab is in view and every tab's
    // tooltip is its document's full name.
    void manyTabsStayReadable()
    {
        // Calls the fixture's start directly, skipping the 1000x800 resize, so twelve tabs have to
        // fit the first-start size.
        MDIForm1 &f = FrameFixture::start(12);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        QTabBar *bar = f.TabStrip1();
        QVERIFY(bar->usesScrollButtons());
        QCOMPARE(bar->elideMode(), Qt::ElideMiddle);
        // Width of the longest untitled caption among twelve documents, the lower bound every tab
        // must exceed.
        const int readable = bar->fontMetrics().horizontalAdvance("Untitled:12");
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY2(bar->tabRect(i).width() > readable, qPrintable(QString::number(bar->tabRect(i).width())));
            QCOMPARE(bar->tabToolTip(i), bar->tabText(i));
        }
        // The selected tab lies wholly inside the bar, so the strip has scrolled to it.
        QVERIFY(bar->rect().contains(bar->tabRect(bar->currentIndex())));
        // A long path is shortened, but stays wider than an untitled caption.
        const QString path = env->path(QString(80, u'x') + ".txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f.NewDocument(path);
        QApplication::processEvents();
        const int last = bar->count() - 1;
        QCOMPARE(bar->tabToolTip(last), path);
        QVERIFY(bar->tabRect(last).width() > readable);
        // Narrower than the full path, so the caption was elided in the middle while the tooltip
        // keeps the whole path.
        QVERIFY(bar->tabRect(last).width() < bar->fontMetrics().horizontalAdvance(path));
        QVERIFY(bar->rect().contains(bar->tabRect(last)));
    }

    void windowMenuListsAndActivatesDocuments()
    {
        MDIForm1 &f = start(3);
        QMenu *menu = doc(3)->menus().menus.value("mnuwindow");
        // aboutToShow is emitted twice, and each caption is then expected exactly once, so
        // rebuilding the list must not append a second copy.
        for (int round = 0; round < 2; ++round)
            QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList listed;
        QAction *second = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().contains("Untitled:")) {
                listed << a->text();
                if (a->text().contains("Untitled:2"))
                    second = a;
            }
        // Entries read "&n caption" in document order, so the first three get accelerators &1 to
        // &3.
        QCOMPARE(listed, QStringList({"&1 Untitled:1", "&2 Untitled:2", "&3 Untitled:3"}));
        QVERIFY(second);
        second->trigger();
        QCOMPARE(f.activeDocument(), doc(2));
        QCOMPARE(f.TabStrip1()->currentIndex(), 1);
    }

    // Both tilings cover the whole area without overlaps: horizontal stacks full-width windows,
    // vertical puts full-height windows side by side.
    void tilesCoverTheAreaWithoutOverlap_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("count");
        // Menu item names and toolbar button keys are both covered, plus a single window, which
        // must fill the whole area alone.
        QTest::newRow("horizontal menu, 3") << "mnutilehorizontal" << true << 3;
        QTest::newRow("horizontal toolbar, 4") << "Horizontal" << true << 4;
        QTest::newRow("vertical menu, 3") << "mnutilevertical" << false << 3;
        QTest::newRow("vertical toolbar, 2") << "Vertical" << false << 2;
        QTest::newRow("horizontal, 1") << "mnutilehorizontal" << true << 1;
    }
    void tilesCoverTheAreaWithoutOverlap()
    {
        QFETCH(QString, via);
        QFETCH(bool, horizontal);
        QFETCH(int, count);
        MDIForm1 &f = start(count);
        // A "mnu" prefix marks a menu item name; anything else is passed as a toolbar button key.
        if (via.startsWith("mnu"))
            f.activeDocument()->trigger(via);
        else
            f.Toolbar4_ButtonClick(via);
        const QRect area = f.mdiArea()->viewport()->rect();
        // A viewport this large leaves room for the arrangements to differ.
        QVERIFY(area.width() > 300 && area.height() > 300);
        QRegion covered;
        QList<QRect> rects;
        for (QMdiSubWindow *w : f.mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
            QVERIFY(!w->isMaximized() && !w->isMinimized());
            const QRect r = w->geometry();
            for (const QRect &other : rects)
                QVERIFY2(!r.intersects(other), "windows overlap");
            rects << r;
            covered += r;
            if (horizontal) {
                QCOMPARE(r.left(), area.left());
                QCOMPARE(r.width(), area.width());
            } else {
                QCOMPARE(r.top(), area.top());
                QCOMPARE(r.height(), area.height());
            }
        }
        QCOMPARE(rects.size(), count);
        // Equal regions mean no gap; together with the overlap check above, the tiles partition
        // the viewport exactly.
        QCOMPARE(covered, QRegion(area));
        // Creation order runs down or across.
        for (int i = 1; i < rects.size(); ++i)
            QVERIFY(horizontal ? rects[i].top() > rects[i - 1].top() : rects[i].left() > rects[i - 1].left());
    }

    void tilesLeaveMinimisedWindowsUncovered_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("horizontal") << "mnutilehorizontal";
        QTest::newRow("vertical") << "mnutilevertical";
    }
    void tilesLeaveMinimisedWindowsUncovered()
    {
        QFETCH(QString, item);
        start(3);
        // Restoring first leaves every window normal before document 2 alone is minimised.
        doc(3)->trigger("mnurestoreall");
        doc(2)->subWindow()->showMinimized();
        QVERIFY(doc(2)->subWindow()->isMinimized());
        doc(3)->trigger(item);
        // The icon's geometry is read after tiling, so the tiles are checked against where the
        // icon ended up.
        const QRect icon = doc(2)->subWindow()->geometry();
        QVERIFY(doc(2)->subWindow()->isMinimized());
        QVERIFY(!doc(1)->subWindow()->geometry().intersects(icon));
        QVERIFY(!doc(3)->subWindow()->geometry().intersects(icon));
        QVERIFY(!doc(1)->subWindow()->geometry().intersects(doc(3)->subWindow()->geometry()));
    }

    void cascadeAndArrangeIcons()
    {
        MDIForm1 &f = start(3);
        f.activeDocument()->trigger("mnucascade");
        const auto windows = f.mdiArea()->subWindowList(QMdiArea::CreationOrder);
        // Cascading offsets the windows, so the first two no longer share a position.
        QVERIFY(windows[0]->pos() != windows[1]->pos());
        for (QMdiSubWindow *w : windows)
            QVERIFY(!w->isMaximized());
        f.activeDocument()->trigger("mnuminimizeall");
        f.activeDocument()->trigger("mnuarrangeicons");
        QList<QRect> icons;
        for (QMdiSubWindow *w : windows) {
            QVERIFY(w->isMinimized());
            for (const QRect &other : icons)
                QVERIFY(!w->geometry().intersects(other));
            icons << w->geometry();
            // Each arranged icon sits on the bottom edge of the viewport, none overlapping
            // another.
            QCOMPARE(w->geometry().bottom(), f.mdiArea()->viewport()->rect().bottom());
        }
    }

    // Every window of the program but the frame, the marked tool windows included.
    void windowStatesCoverAllButTheFrame_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("state");
        QTest::newRow("minimize menu") << "mnuminimizeall" << int(Qt::WindowMinimized);
        QTest::newRow("minimize toolbar") << "Minimize" << int(Qt::WindowMinimized);
        QTest::newRow("maximize menu") << "mnumaximizeall" << int(Qt::WindowMaximized);
        QTest::newRow("maximize toolbar") << "Maximize" << int(Qt::WindowMaximized);
        QTest::newRow("restore") << "mnurestoreall" << int(Qt::WindowNoState);
    }
    void windowStatesCoverAllButTheFrame()
    {
        QFETCH(QString, via);
        QFETCH(int, state);
        MDIForm1 &f = start(2);
        QWidget tool;
        // The property marks this widget as one of the program's tool windows; the stranger below
        // has no such mark and must be left as it is.
        tool.setProperty("corvinaToolWindow", true);
        tool.resize(200, 100);
        tool.show();
        QWidget stranger;  // not one of the program's windows
        stranger.show();
        // Start from the other states: tiled (normal) windows, or all minimised.
        if (state == Qt::WindowMinimized) {
            f.Arrange(Workspace::Arrangement::TileVertical);
        } else {
            f.SetAllWindowStates(Qt::WindowMinimized);
            QVERIFY(tool.isMinimized());
        }
        if (via.startsWith("mnu"))
            f.activeDocument()->trigger(via);
        else
            f.Toolbar4_ButtonClick(via);
        // For the restore case a window passes when it is neither minimised nor maximised;
        // otherwise the target state's bit must be set.
        auto has = [state](QWidget *w) {
            return state == Qt::WindowNoState ? !w->isMinimized() && !w->isMaximized()
                                              : bool(w->windowState() & Qt::WindowStates(state));
        };
        if (state == Qt::WindowMaximized) {
            // The area shows maximised documents one at a time: the active one, then whichever
            // is activated next.
            for (QMdiSubWindow *w : f.mdiArea()->subWindowList()) {
                f.mdiArea()->setActiveSubWindow(w);
                QVERIFY(w->isMaximized());
            }
        } else {
            for (QMdiSubWindow *w : f.mdiArea()->subWindowList())
                QVERIFY(has(w));
        }
        QVERIFY2(has(&tool), qPrintable(QString::number(tool.windowState())));
        // The frame itself is excluded from the state commands, so minimise-all must not minimise
        // it.
        QVERIFY(!f.isMinimized());
        QVERIFY(!stranger.isMinimized() && !stranger.isMaximized());
    }

    // The copy has the characters but not the formatting, a number of its own, and the
    // temporary file is gone afterwards.
    void duplicateCopiesTextWithoutFormatting()
    {
        MDIForm1 &f = start(2);
        Notepad *source = doc(1);
        f.mdiArea()->setActiveSubWindow(source->subWindow());
        // The text mixes CRLF and non-ASCII characters; the selection from 6 for 4 characters
        // covers "bold", which alone is made bold.
        const QString text = QStringLiteral("plain bold\r\nsecond line caf\u00e9 \u20ac");
        source->Text1->setText(text);
        source->Text1->setSelStart(6);
        source->Text1->setSelLength(4);
        source->Text1->setSelBold(true);
        const QDir temp(DocumentFiles::TempFolder());
        // Temporary files with this prefix are listed before the duplicate, and the same list is
        // expected afterwards, so the duplicate leaves no temporary file behind.
        const QStringList before = temp.entryList({"corvintmp*"}, QDir::Files);
        source->trigger("mnuduplicate");
        Notepad *copy = f.activeDocument();
        QVERIFY(copy != source);
        // Two documents already exist, so the copy is given number 3.
        QCOMPARE(copy->number(), 3);
        QCOMPARE(copy->caption(), QString("Untitled:3"));
        QCOMPARE(copy->Text1->Text(), text);
        copy->Text1->selectAll();
        // With the whole copy selected, SelBold compares equal to an engaged false, so none of the
        // bold formatting was copied.
        QCOMPARE(copy->Text1->SelBold(), std::optional<bool>(false));
        // The copy is unsaved text: its tab says so.
        QCOMPARE(tabTexts().last(), QString("Untitled:3 *"));
        QCOMPARE(temp.entryList({"corvintmp*"}, QDir::Files), before);
        // Independent: a change to the copy leaves the source alone.
        copy->Text1->setText("changed");
        QCOMPARE(source->Text1->Text(), text);
        // The source's selection still reports bold, so the change to the copy left the source's
        // formatting intact.
        QVERIFY(source->Text1->SelBold().value_or(false));
    }
};

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
