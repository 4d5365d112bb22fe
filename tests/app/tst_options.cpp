#include "app/FrameOptions.h"
#include "app/MDIForm1.h"
#include "app/OptionsDialog.h"
#include "document/Notepad.h"
#include "platform/BrowserChoice.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

// The Options dialog against the frame it sets, the settings it keeps and the browser choice.
class TestOptions : public QObject, public FrameFixture {
    Q_OBJECT

    static inline const char *const viewIds[] = {"mnustandar", "mnufonttoolbar", "mnutoolstoolbar",
                                                 "mnuwindowtoolbar", "mnuruler", "mnustatusbar",
                                                 "mnufiletreeview", "mnustayontop"};

    // Opens the dialog from the Tools menu and lets `drive` work it.
    void withDialog(const std::function<void(OptionsDialog *)> &drive)
    {
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            d->show();
            drive(qobject_cast<OptionsDialog *>(d));
            return d->result();
        });
        frame->activeDocument()->trigger("mnuoptions");
        QVERIFY(env->prompts.dialogHandlers.empty());
    }
    static void click(QDialog *d, const char *name) { d->findChild<QPushButton *>(name)->click(); }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        BrowserChoice::setWindow({});
        tearDown();
    }

    void eachBoxSetsItsPartAndTheViewMarks_data()
    {
        QTest::addColumn<int>("box");
        for (int i = 0; i < FrameOptions::Views; ++i)
            QTest::newRow(viewIds[i]) << i;
    }
    void eachBoxSetsItsPartAndTheViewMarks()
    {
        QFETCH(int, box);
        start(2);
        const Workspace::View part = FrameOptions::parts()[size_t(box)];
        const bool before = frame->isViewShown(part);
        bool stayedOpen = false;
        withDialog([&](OptionsDialog *d) {
            QCOMPARE(d->viewBoxes[box]->isChecked(), before);
            d->viewBoxes[box]->setChecked(!before);
            click(d, "cmdApply");
            stayedOpen = d->isVisible();
            click(d, "cmdCancel");
        });
        QVERIFY(stayedOpen);
        QCOMPARE(frame->isViewShown(part), !before);
        for (Notepad *doc : frame->documents())
            QCOMPARE(doc->action(viewIds[box])->isChecked(), !before);
        // and the View menu's change shows in the next opening
        frame->activeDocument()->trigger(viewIds[box]);
        withDialog([&](OptionsDialog *d) {
            QCOMPARE(d->viewBoxes[box]->isChecked(), before);
            click(d, "cmdCancel");
        });
    }

    void okAppliesAndCancelChangesNothing()
    {
        start();
        using V = Workspace::View;
        withDialog([&](OptionsDialog *d) {
            d->viewBoxes[0]->setChecked(false);
            d->optInternal->setChecked(true);
            d->autoSave->setValue(7);
            click(d, "cmdCancel");
        });
        QVERIFY(frame->isViewShown(V::StandardToolbar));
        QCOMPARE(BrowserChoice::current(), BrowserChoice::Choice::Unset);
        QCOMPARE(env->settings->get("Options", "AutoSaveMinutes", "none"), QString("none"));
        bool closed = false;
        withDialog([&](OptionsDialog *d) {
            QCOMPARE(d->autoSave->value(), 1);
            QVERIFY(!d->optDefault->isChecked() && !d->optInternal->isChecked());
            d->viewBoxes[0]->setChecked(false);
            d->viewBoxes[7]->setChecked(true);
            d->optInternal->setChecked(true);
            d->autoSave->setValue(0);
            QVERIFY(d->spellAsYouType->isChecked());
            d->spellAsYouType->setChecked(false);
            click(d, "cmdOK");
            closed = !d->isVisible();
        });
        QVERIFY(closed);
        QVERIFY(!frame->isViewShown(V::StandardToolbar));
        QVERIFY(frame->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(BrowserChoice::current(), BrowserChoice::Choice::Internal);
        QCOMPARE(env->settings->get("Options", "AutoSaveMinutes"), QString("0"));
        QVERIFY(!frame->activeDocument()->action("mnuspellasyoutype")->isChecked());
    }

    void choicesComeBackAfterARestart()
    {
        start();
        withDialog([&](OptionsDialog *d) {
            for (int i : {1, 4, 5})
                d->viewBoxes[i]->setChecked(false);
            d->viewBoxes[6]->setChecked(true);
            d->optDefault->setChecked(true);
            d->autoSave->setValue(5);
            click(d, "cmdOK");
        });
        frame.reset();
        flush();
        start();
        using V = Workspace::View;
        QVERIFY(frame->isViewShown(V::StandardToolbar));
        for (V v : {V::FontToolbar, V::Rulers, V::StatusBar})
            QVERIFY(!frame->isViewShown(v));
        QVERIFY(frame->isViewShown(V::FileTree));
        QVERIFY(!frame->activeDocument()->action("mnuruler")->isChecked());
        QVERIFY(frame->activeDocument()->action("mnufiletreeview")->isChecked());
        withDialog([&](OptionsDialog *d) {
            QVERIFY(d->optDefault->isChecked());
            QCOMPARE(d->autoSave->value(), 5);
            QVERIFY(!d->viewBoxes[4]->isChecked());
            click(d, "cmdCancel");
        });
    }

    // View > Stay on Top is kept for the next start, over what the Options dialog stored before.
    void stayOnTopFromTheViewMenuComesBackAfterARestart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing stored") << QString();
        QTest::newRow("Options stored off") << "0";
        QTest::newRow("Options stored on") << "1";
    }
    void stayOnTopFromTheViewMenuComesBackAfterARestart()
    {
        QFETCH(QString, stored);
        using V = Workspace::View;
        if (!stored.isEmpty())
            env->settings->set("Options", "Stay on Top", stored);
        start();
        const bool before = frame->isViewShown(V::StayOnTop);
        QCOMPARE(before, stored == "1");
        frame->activeDocument()->trigger("mnustayontop");
        QCOMPARE(frame->isViewShown(V::StayOnTop), !before);
        frame.reset();
        flush();
        start();
        QCOMPARE(frame->isViewShown(V::StayOnTop), !before);
        QCOMPARE(bool(frame->windowFlags() & Qt::WindowStaysOnTopHint), !before);
        QCOMPARE(frame->activeDocument()->action("mnustayontop")->isChecked(), !before);
        withDialog([&](OptionsDialog *d) {
            QCOMPARE(d->viewBoxes[7]->isChecked(), !before);
            click(d, "cmdCancel");
        });
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
