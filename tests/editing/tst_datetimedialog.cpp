#include "app/MDIForm1.h"
#include "core/DateTimeForms.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/DateTime.h"
#include "support/FrameFixture.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The date-and-time dialog from the window's command (modal) and the frame's toolbar button.
class TestDateTimeDialog : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;
    const QDateTime clock{QDate(2024, 3, 5), QTime(14, 7, 9)};
    const QLocale english{QLocale::English, QLocale::UnitedStates};

    // The editor holds "[XYZ]" with XYZ selected.
    void prepareSelection()
    {
        doc->Text1->setText("[XYZ]");
        doc->Text1->setSelStart(1);
        doc->Text1->setSelLength(3);
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        doc = frame->activeDocument();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    // Each way of leaving the dialog, on a dialog built for a fixed clock.
    void choices_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OK on the long date") << "ok" << 4 << "[Tuesday, March 5, 2024]";
        QTest::newRow("OK on dd/mm/yy") << "ok" << 10 << "[05/03/24]";
        QTest::newRow("double click on dd") << "double" << 13 << "[05]";
        QTest::newRow("OK with none chosen keeps the selection") << "ok" << -1 << "[XYZ]";
        QTest::newRow("Cancel") << "cancel" << 3 << "[XYZ]";
        QTest::newRow("Esc") << "esc" << 3 << "[XYZ]";
    }
    void choices()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(QString, expected);
        prepareSelection();
        QPointer<DateTime> dlg = new DateTime(*frame, frame.get(), clock, english);
        QCOMPARE(dlg->Lsttime->count(), DateTimeForms::Count);
        QCOMPARE(dlg->Lsttime->item(4)->text(), DateTimeForms::entries(clock, english)[4]);
        QVERIFY(dlg->Lsttime->selectedItems().isEmpty());
        env->prompts.show(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg.data()));
        if (row >= 0 && how != "double")
            dlg->Lsttime->setCurrentRow(row);
        if (how == "ok")
            dlg->Command1->click();
        else if (how == "cancel")
            dlg->Command2->click();
        else if (how == "esc")
            QTest::keyClick(dlg->Lsttime, Qt::Key_Escape);
        else {
            QWidget *vp = dlg->Lsttime->viewport();
            const QPoint p = dlg->Lsttime->visualItemRect(dlg->Lsttime->item(row)).center();
            QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, p);
        }
        flush();
        QVERIFY(!dlg);
        if (row < 0)
            QCOMPARE(doc->Text1->SelText(), QString("XYZ"));
        if (expected.contains("Tuesday"))
            expected = "[" + DateTimeForms::entries(clock, english)[4] + "]";
        QCOMPARE(doc->Text1->Text(), expected);
    }

    // The window's command shows the dialog modally with the seventeen entries of the clock.
    void menuCommandIsModal()
    {
        prepareSelection();
        QStringList entries;
        QString title;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *dlg = qobject_cast<DateTime *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            title = dlg->windowTitle();
            for (int i = 0; i < dlg->Lsttime->count(); ++i)
                entries << dlg->Lsttime->item(i)->text();
            dlg->Lsttime->setCurrentRow(16);
            dlg->Command1->click();
            return dlg->result();
        });
        doc->trigger("mnutimedate");
        QVERIFY(env->prompts.unexpected.isEmpty());
        QCOMPARE(title, QString("Insert Date - Time"));
        QCOMPARE(entries.size(), 17);
        QVERIFY2(QRegularExpression("^\\d\\d-\\d\\d$").match(entries[16]).hasMatch(), qPrintable(entries[16]));
        QCOMPARE(doc->Text1->Text(), "[" + entries[16] + "]");
    }

    // The toolbar button opens it without blocking; it inserts into the active document.
    void toolbarButtonIsNotModal()
    {
        prepareSelection();
        frame->Toolbar3_ButtonClick("TimeDate");
        QCOMPARE(env->prompts.shown.size(), 1);
        QPointer<DateTime> dlg = qobject_cast<DateTime *>(env->prompts.shown.last().data());
        QVERIFY(dlg);
        QVERIFY(!dlg->isModal());
        dlg->Lsttime->setCurrentRow(13);
        dlg->Command1->click();
        flush();
        QVERIFY(!dlg);
        QCOMPARE(doc->Text1->Text(), "[" + QDate::currentDate().toString("dd") + "]");
    }
};

QTEST_MAIN(TestDateTimeDialog)
#include "tst_datetimedialog.moc"
