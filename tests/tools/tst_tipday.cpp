#include "app/MDIForm1.h"
#include "core/TipList.h"
#include "document/Notepad.h"
#include "support/FrameFixture.h"
#include "tools/AboutF.h"
#include "tools/TipDay.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Tip of the day at start-up and from its menu item and button, and the about box.
class TestTipDay : public QObject, public FrameFixture {
    Q_OBJECT

    QString writeTips(const QByteArray &bytes)
    {
        const QString path = env->path("TIPOFDAY.TXT");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        TipDay::setTipsFile(path);
        return path;
    }
    QString setting() const { return env->settings->get("StartUp", "ShowTip"); }
    // The next modal dialog is handed to `drive`; returns the class names of dialogs shown.
    void onDialog(const std::function<void(QDialog *)> &drive)
    {
        env->prompts.dialogHandlers.push_back([drive](QDialog *d) {
            d->show();
            drive(d);
            return d->result();
        });
    }
    QStringList dialogsAsked() const
    {
        QStringList out;
        for (const auto &a : env->prompts.asked)
            if (a.kind == "dialog")
                out << a.text + " " + a.title;
        return out;
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        tearDown();
        TipDay::setTipsFile(QString());
    }

    void startUpFollowsTheStoredChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
    }
    void startUpFollowsTheStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        writeTips("one tip\n");
        env->settings->set("StartUp", "ShowTip", stored);
        start();
        QCOMPARE(dialogsAsked().size(), shown);
    }

    void menuAndButtonStoreOneThenShow()
    {
        writeTips("only tip\n");
        start();
        QStringList settingWhenShown, tipShown;
        for (int i = 0; i < 2; ++i)
            onDialog([&](QDialog *d) {
                settingWhenShown << setting();
                if (auto *t = qobject_cast<TipDay *>(d))
                    tipShown << t->lblTipText->text();
            });
        frame->activeDocument()->trigger("mnutipoftheday");
        env->settings->set("StartUp", "ShowTip", "0");
        frame->toolButton(4, "Tip")->trigger();
        QCOMPARE(dialogsAsked(), QStringList({"TipDay Tip of the Day", "TipDay Tip of the Day"}));
        QCOMPARE(settingWhenShown, QStringList({"1", "1"}));
        QCOMPARE(tipShown, QStringList({"only tip", "only tip"}));
    }

    void tipsOfAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("empty middle line") << QByteArray("first\n\nthird\n") << QStringList({"first", "", "third"});
        QTest::newRow("no final line break") << QByteArray("first\nlast") << QStringList({"first", "last"});
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList({"a", "b"});
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\n") << QStringList({QString::fromUtf8("caf\xc3\xa9")});
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void tipsOfAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        writeTips(bytes);
        start();
        QStringList loaded;
        QString shown = "unset";
        int nextTipsShown = 0;
        onDialog([&](QDialog *d) {
            auto *t = qobject_cast<TipDay *>(d);
            loaded = t->tips();
            shown = t->lblTipText->text();
            // Next Tip always shows one of the file's tips.
            for (int i = 0; i < 20; ++i) {
                t->cmdNextTip->click();
                nextTipsShown += tips.contains(t->lblTipText->text());
            }
        });
        frame->activeDocument()->trigger("mnutipoftheday");
        QCOMPARE(loaded, tips);
        if (tips.isEmpty()) {
            QCOMPARE(shown, QString());
        } else {
            QVERIFY(tips.contains(shown));
            QCOMPARE(nextTipsShown, 20);
        }
    }

    void missingFileText()
    {
        TipDay::setTipsFile(env->path("nowhere/TIPOFDAY.TXT"));
        start();
        QString shown;
        onDialog([&](QDialog *d) {
            auto *t = qobject_cast<TipDay *>(d);
            t->cmdNextTip->click();
            shown = t->lblTipText->text();
        });
        frame->activeDocument()->trigger("mnutipoftheday");
        QCOMPARE(shown, QString("That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named "
                                "TIPOFDAY.TXT using NotePad with 1 tip per line. Then place it in the same "
                                "directory as the application. "));
    }

    void closingChoices_data()
    {
        QTest::addColumn<bool>("viaOk");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Escape keeps 1") << false << "1";
        QTest::newRow("OK stores 0") << true << "0";
    }
    void closingChoices()
    {
        QFETCH(bool, viaOk);
        QFETCH(QString, stored);
        writeTips("tip\n");
        start();
        QString options;
        onDialog([&](QDialog *d) {
            auto *t = qobject_cast<TipDay *>(d);
            QVERIFY(t->chkLoadTipsAtStartup->isChecked());
            QTest::mouseClick(t->chkLoadTipsAtStartup, Qt::LeftButton);
            options = env->settings->get("Options", "Show Tips at Startup");
            if (viaOk)
                t->cmdOK->click();
            else
                QTest::keyClick(t->chkLoadTipsAtStartup, Qt::Key_Escape);
            QVERIFY(!t->isVisible());
        });
        frame->activeDocument()->trigger("mnutipoftheday");
        QCOMPARE(options, QString("0"));
        QCOMPARE(setting(), stored);
    }

    void aboutBox()
    {
        start();
        QSize pictureSize;
        bool closedByOk = false;
        onDialog([&](QDialog *d) {
            auto *a = qobject_cast<AboutF *>(d);
            pictureSize = a->picture->pixmap().size();
            QTest::keyClick(a, Qt::Key_Escape);   // no key is handled
            QVERIFY(a->isVisible());
            a->Command1->click();
            closedByOk = !a->isVisible();
        });
        frame->activeDocument()->trigger("mnuabout");
        QCOMPARE(dialogsAsked(), QStringList({"AboutF About Us - Brightfold"}));
        QCOMPARE(pictureSize, QSize(520, 462));
        QVERIFY(closedByOk);
    }
};

QTEST_MAIN(TestTipDay)
#include "tst_tipday.moc"
