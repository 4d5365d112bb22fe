#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "editing/DocumentReader.h"
#include "html/Browser.h"
#include "html/HTMLEditor.h"
#include "platform/QtPromptService.h"
#include "support/FrameFixture.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

// The program's other windows (the HTML editor, the browser, its dialogs and boxes) beside
// the frame: the Window menu's states move them, and a frame that stays on top never hides them.
class TestProgramWindows : public QObject, public FrameFixture {
    Q_OBJECT

    HTMLEditor *openEditor()
    {
        frame->activeDocument()->trigger("mnuhtmleditor");
        return HTMLEditor::instance();
    }
    Browser *openBrowser()
    {
        HTMLEditor *ed = HTMLEditor::instance() ? HTMLEditor::instance() : openEditor();
        ed->trigger("mnuprev");
        // The browser maximises itself once its web view has made its native window.
        QTest::qWait(50);
        return Browser::instance();
    }
    QWidget *open(const QString &kind)
    {
        if (kind == "HTML editor")
            return openEditor();
        if (kind == "browser")
            return openBrowser();
        frame->activeDocument()->trigger("mnupicture");  // a dialog that stays open beside
        return env->prompts.shown.isEmpty() ? nullptr : env->prompts.shown.last().data();
    }
    // What keeps a window above a frame that stays on top: staying on top itself, or, for a
    // dialog, belonging to the frame (the X11 desktop ties only dialogs to their owner).
    bool staysAboveFrame(QWidget *w) const
    {
        QWindow *native = w->windowHandle();
        if (!native)
            return false;
        if (native->flags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
        if (w->windowType() != Qt::Dialog)
            return false;
        for (QWindow *owner = native->transientParent(); owner; owner = owner->transientParent())
            if (owner == frame->windowHandle())
                return true;
        return false;
    }
    static bool inState(QWidget *w, Qt::WindowStates state)
    {
        if (state == Qt::WindowMinimized)
            return w->isMinimized();
        return !w->isMinimized() && w->isMaximized() == (state == Qt::WindowMaximized);
    }

private slots:
    void init()
    {
        setUpEnv();
        HTMLEditor::setPreviewFolder(env->dir.path());
        start(2);
    }
    void cleanup()
    {
        tearDown();
        HTMLEditor::setPreviewFolder({});
    }

    // Minimize all, Maximize all and Restore all move the HTML editor and the browser with the
    // document windows, and leave the frame as it is.
    void windowStatesMoveTheEditorAndTheBrowser_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("state");
        QTest::newRow("minimize all") << "mnuminimizeall" << int(Qt::WindowMinimized);
        QTest::newRow("maximize all") << "mnumaximizeall" << int(Qt::WindowMaximized);
        QTest::newRow("restore all") << "mnurestoreall" << int(Qt::WindowNoState);
    }
    void windowStatesMoveTheEditorAndTheBrowser()
    {
        QFETCH(QString, command);
        QFETCH(int, state);
        HTMLEditor *ed = openEditor();
        Browser *browser = openBrowser();
        QVERIFY(ed && browser);
        QVERIFY(ed->isVisible() && browser->isVisible());
        // Start from another state than the one asked for: normal, or minimised from normal.
        for (QWidget *w : {static_cast<QWidget *>(ed), static_cast<QWidget *>(browser)}) {
            w->showNormal();
            if (state != Qt::WindowMinimized)
                w->showMinimized();
            QVERIFY(!inState(w, Qt::WindowStates(state)));
        }
        frame->activeDocument()->trigger(command);
        QVERIFY2(inState(ed, Qt::WindowStates(state)), qPrintable(QString::number(ed->windowState())));
        QVERIFY2(inState(browser, Qt::WindowStates(state)), qPrintable(QString::number(browser->windowState())));
        QVERIFY(!frame->isMinimized());
    }

    // With View > Stay on Top on, every window the program opens stands above the frame,
    // whether it was open before the choice or opens after it; off again, none stays on top.
    void windowsStandAboveAFrameThatStaysOnTop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("openFirst");
        for (const char *kind : {"HTML editor", "browser", "dialog"}) {
            QTest::newRow(qPrintable(QString(kind) + ", opened after")) << kind << false;
            QTest::newRow(qPrintable(QString(kind) + ", open before")) << kind << true;
        }
    }
    void windowsStandAboveAFrameThatStaysOnTop()
    {
        QFETCH(QString, kind);
        QFETCH(bool, openFirst);
        QWidget *w = openFirst ? open(kind) : nullptr;
        frame->activeDocument()->trigger("mnustayontop");
        QVERIFY(frame->isViewShown(Workspace::View::StayOnTop));
        if (!openFirst)
            w = open(kind);
        QVERIFY(w && w->isVisible());
        QVERIFY(staysAboveFrame(w));
        frame->activeDocument()->trigger("mnustayontop");
        QVERIFY(!w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // A box asked while none of the program's windows is active (reading aloud fails some time
    // after it was asked for) opens over the frame, not hidden behind it.
    void boxWithNoActiveWindowStandsAboveTheFrame()
    {
        frame->activeDocument()->trigger("mnustayontop");
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        bool above = false;
        QWidget *owner = nullptr;
        ModalDriver driver([&](QWidget *box) {
            above = staysAboveFrame(box);
            owner = box->parentWidget();
            static_cast<QDialog *>(box)->accept();
        });
        QtPromptService real;
        real.message(DocumentReader::Failed, Workspace::AppTitle, PromptService::Buttons::Ok,
                     PromptService::Icon::Critical);
        QVERIFY(driver.acted());
        QVERIFY(above);
        QCOMPARE(owner, frame.get());
    }
};

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
