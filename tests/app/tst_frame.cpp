#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/PlatformMap.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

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
        QCOMPARE(f.pos(), QPoint(PlatformMap::twipsToPixelsX(1000), PlatformMap::twipsToPixelsY(1000)));
        QCOMPARE(f.size(), QSize(PlatformMap::twipsToPixelsX(6500), PlatformMap::twipsToPixelsY(6500)));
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

    void openingAnOpenFileDoesNothing()
    {
        MDIForm1 &f = start();
        const QString path = env->path("a.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        Notepad *doc = f.NewDocument(path);
        QVERIFY(doc);
        QCOMPARE(doc->Text1->Text(), QString("hello"));
        f.NewDocument({});
        QVERIFY(!f.NewDocument(path));
        QCOMPARE(f.documentTable().counter(), 3);
        QCOMPARE(f.activeDocument()->caption(), QString("Untitled:3"));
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

    void unchangedAfterReactivationClosesWithoutQuestion()
    {
        MDIForm1 &f = start();
        Notepad *first = f.activeDocument();
        first->Text1->setSelText("abc");
        Notepad *second = f.NewDocument({});
        f.mdiArea()->setActiveSubWindow(first->subWindow());
        QCOMPARE(first->changedMarker(), Notepad::NotChanged);
        QPointer<Notepad> guard(first);
        first->subWindow()->close();
        flush();
        QVERIFY(!guard);
        QVERIFY(env->prompts.asked.isEmpty());
        Q_UNUSED(second);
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
        QCOMPARE(tabTexts(), QStringList({"Untitled:2"}));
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

    void exitAsksAndCancelKeepsRunning()
    {
        MDIForm1 &f = start();
        f.activeDocument()->setChangedMarker(Notepad::Changed);
        env->prompts.messageAnswers = {PromptService::Cancel};
        f.Exit();
        QVERIFY(!f.isEnding());
        QVERIFY(f.isVisible());
        env->prompts.messageAnswers = {PromptService::No};
        f.Exit();
        QVERIFY(f.isEnding());
        QVERIFY(env->settings->get("Settings", "MainLeft").isEmpty());
    }

    void viewTogglesBelongToEachWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::newRow("standard") << "mnustandar" << "Toolbar1";
        QTest::newRow("font") << "mnufonttoolbar" << "Toolbar2";
        QTest::newRow("tools") << "mnutoolstoolbar" << "Toolbar3";
        QTest::newRow("others") << "mnuwindowtoolbar" << "Toolbar4";
        QTest::newRow("rulers") << "mnuruler" << "Picture1";
        QTest::newRow("status") << "mnustatusbar" << "StatusBar1";
        QTest::newRow("tabs") << "mnudoctabs" << "Picture4";
        QTest::newRow("file tree") << "mnufiletreeview" << "Picture3";
    }
    void viewTogglesBelongToEachWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, target);
        MDIForm1 &f = start();
        Notepad *a = f.activeDocument();
        Notepad *b = f.NewDocument({});
        QWidget *w = f.findChild<QWidget *>(target);
        QVERIFY(w);
        const bool startChecked = a->action(item)->isChecked();
        QCOMPARE(w->isVisible(), startChecked);
        b->trigger(item);
        QCOMPARE(w->isVisible(), !startChecked);
        QCOMPARE(b->action(item)->isChecked(), !startChecked);
        QCOMPARE(a->action(item)->isChecked(), startChecked);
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

        const QString before = t->Text();
        f.toolButton(1, "Find")->trigger();
        QCOMPARE(t->Text(), before);
        QVERIFY(env->prompts.asked.isEmpty());
        f.toolButton(3, "Spell")->trigger();
        QCOMPARE(env->prompts.messages(), QStringList({"Add this fckng thing!"}));
        QCOMPARE(env->prompts.asked.value(0).title, QString("Corvina"));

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
