#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/GotoForm.h"
#include "support/FrameFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

Q_DECLARE_METATYPE(GotoLine::Option)

// The go-to dialog as the document window's command opens it.
class TestGotoForm : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;

    GotoForm *open()
    {
        doc->trigger("mnugoto");
        if (env->prompts.shown.isEmpty())
            return nullptr;
        return qobject_cast<GotoForm *>(env->prompts.shown.last().data());
    }
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        setUpEnv();
        start();
        doc = frame->activeDocument();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    void opensNotModalWithLineChosen()
    {
        GotoForm *dlg = open();
        QVERIFY(dlg);
        QCOMPARE(env->prompts.asked.last().kind, QString("show"));
        QCOMPARE(dlg->windowTitle(), QString("Go To ..."));
        QVERIFY(!dlg->isModal());
        QVERIFY(dlg->GotoLine->isChecked());
        QVERIFY(dlg->txtGo->isEnabled());
        QVERIFY(dlg->txtGo->text().isEmpty());
        QVERIFY(!dlg->cmdGo->isEnabled());
        QVERIFY(dlg->cmdGo->isDefault());
    }

    void enablingRules()
    {
        GotoForm *dlg = open();
        QTest::keyClicks(dlg->txtGo, "3");
        QVERIFY(dlg->cmdGo->isEnabled());
        dlg->txtGo->clear();
        QVERIFY(!dlg->cmdGo->isEnabled());
        dlg->GotoStart->click();
        QVERIFY(!dlg->txtGo->isEnabled());
        QVERIFY(dlg->cmdGo->isEnabled());
        dlg->GoToEnd->click();
        QVERIFY(!dlg->txtGo->isEnabled());
        QVERIFY(dlg->cmdGo->isEnabled());
        dlg->GotoLine->click();
        QVERIFY(dlg->txtGo->isEnabled());
        QVERIFY(!dlg->cmdGo->isEnabled());
    }

    void go_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<GotoLine::Option>("option");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("caret");   // after GO; the caret starts inside "three"
        QTest::addColumn<QString>("message");
        const QString four = "one\r\ntwo\r\nthree\r\nfour";
        using O = GotoLine::Option;
        QTest::newRow("first line") << four << O::Line << "1" << 0 << "";
        QTest::newRow("last line") << four << O::Line << "4" << 17 << "";
        QTest::newRow("past the end") << four << O::Line << "5" << 12 << "Invalid line number";
        QTest::newRow("0 is the caret's line") << four << O::Line << "0" << 10 << "";
        QTest::newRow("2.5 rounds to line 3") << four << O::Line << "2.5" << 10 << "";
        QTest::newRow("3.5 rounds to line 3") << four << O::Line << "3.5" << 10 << "";
        QTest::newRow("not a number") << four << O::Line << "abc" << 12 << "Please type a number";
        QTest::newRow("start") << four << O::Start << "abc" << 0 << "";
        QTest::newRow("end") << four << O::End << "" << 21 << "";
        QTest::newRow("end of empty") << "" << O::End << "" << 0 << "";
    }
    void go()
    {
        QFETCH(QString, text);
        QFETCH(GotoLine::Option, option);
        QFETCH(QString, input);
        QFETCH(int, caret);
        QFETCH(QString, message);
        doc->Text1->setText(text);
        doc->Text1->setSelStart(qMin<int>(12, text.size()));
        QPointer<GotoForm> dlg = open();
        QVERIFY(dlg);
        QTest::keyClicks(dlg->txtGo, input);
        if (option == GotoLine::Option::Start)
            dlg->GotoStart->click();
        else if (option == GotoLine::Option::End)
            dlg->GoToEnd->click();
        dlg->cmdGo->click();
        flush();
        QCOMPARE(doc->Text1->SelStart(), caret);
        if (message.isEmpty()) {
            QVERIFY(env->prompts.messages().isEmpty());
            QVERIFY(!dlg);
            QCOMPARE(frame->focusWidget(), doc->Text1);
        } else {
            QCOMPARE(env->prompts.messages(), QStringList{message});
            QVERIFY(dlg && dlg->isVisible());
        }
    }

    void escAndCloseClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Close") << false;
    }
    void escAndCloseClose()
    {
        QFETCH(bool, escape);
        doc->Text1->setText("a\r\nb");
        QPointer<GotoForm> dlg = open();
        QTest::keyClicks(dlg->txtGo, "2");
        if (escape)
            QTest::keyClick(dlg->txtGo, Qt::Key_Escape);
        else
            dlg->cmdClose->click();
        flush();
        QVERIFY(!dlg);
        QCOMPARE(doc->Text1->SelStart(), 0);
    }
};

QTEST_MAIN(TestGotoForm)
#include "tst_gotoform.moc"
