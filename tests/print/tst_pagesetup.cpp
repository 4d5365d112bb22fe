#include "app/MDIForm1.h"
#include "core/PageSettings.h"
#include "document/Notepad.h"
#include "platform/CommonDialog.h"
#include "print/PageSetup.h"
#include "support/FrameFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using Side = MarginThumb::Side;

// The page-setup dialog as the File menu opens it, driven inside its modal run.
class TestPageSetup : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;
    PageSettings &settings() { return PageSettings::instance(); }

    // Opens the dialog, lets `drive` work it, and returns the dialog's result.
    int open(const std::function<void(PageSetup &)> &drive)
    {
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *dlg = qobject_cast<PageSetup *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            drive(*dlg);
            return dlg->result();
        });
        doc->trigger("mnupagesetup");
        return env->prompts.dialogHandlers.empty() ? 0 : -1;
    }
    void retype(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

private slots:
    void init()
    {
        doc = startWithFreshPageSettings();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    void opensWithPrinterAndMargins()
    {
        bool ran = false;
        open([&](PageSetup &d) {
            ran = true;
            QCOMPARE(d.windowTitle(), QString("Print to PDF"));
            QCOMPARE(d.lblSize->text(), QString("A4, 210 x 297 mm"));
            QCOMPARE(d.PageWidthMM(), 209);   // 11900 twips / 57
            QCOMPARE(d.PageHeightMM(), 295);
            QVERIFY(d.optPortrait->isChecked());
            QVERIFY(d.picThumb->height() > d.picThumb->width());
            QCOMPARE(d.picShadow->size(), d.picThumb->size());
            QVERIFY(d.picShadow->x() > d.picThumb->x() && d.picShadow->y() > d.picThumb->y());
            QCOMPARE(d.txtLeftMargin->text(), QString("25"));
            QVERIFY(d.txtHeader->toPlainText().isEmpty());
            QVERIFY(d.txtFooter->toPlainText().isEmpty());
            // 25 mm of 209 is 12 %, of 295 8 %: the frame sits inside the thumbnail.
            QCOMPARE(d.shpMarg->geometry(), d.imgText->geometry());
            QCOMPARE(d.shpMarg->x(), qRound(d.picThumb->width() / 100.0 * 12));
            QCOMPARE(d.shpMarg->y(), qRound(d.picThumb->height() / 100.0 * 8));
        });
        QVERIFY(ran);
        QVERIFY(env->prompts.messages().isEmpty());
    }

    void letterTopLimit()
    {
        env->printer.printer().setPageSize(QPageSize(QPageSize::Letter));
        open([&](PageSetup &d) {
            QCOMPARE(d.lblSize->text(), QString("Letter, 8 1/2 x 11 in."));
            retype(d.txtTopMargin, "99");
            QCOMPARE(d.txtTopMargin->text(), QString("97.5"));
        });
        QCOMPARE(env->prompts.messages(),
                 QStringList{"Top margin bigger than 35% of page height or overlapping! Adjusting."});
        QCOMPARE(env->prompts.asked.last().icon, PromptService::Icon::Information);
        QCOMPARE(settings().TopMargin, qint16(98));
    }

    void marginBoxKeys()
    {
        open([&](PageSetup &d) {
            retype(d.txtLeftMargin, "x1y2.");
            QCOMPARE(d.txtLeftMargin->text(), QString("12"));
            QCOMPARE(settings().LeftMargin, qint16(12));
            QTest::keyClick(d.txtLeftMargin, Qt::Key_Backspace);
            QCOMPARE(settings().LeftMargin, qint16(1));
            // Emptying a box stores 0 and draws the frame on the thumbnail's edge.
            d.txtLeftMargin->clear();
            QCOMPARE(settings().LeftMargin, qint16(0));
            QCOMPARE(d.shpMarg->x(), 0);
            // Pasted text that is no number stores 0 too; the spinner steps from the box.
            d.txtRightMargin->setText("abc");
            QCOMPARE(settings().RightMargin, qint16(0));
            d.findChild<QWidget *>("UpDown2")->findChild<QToolButton *>("up")->click();
            QCOMPARE(d.txtRightMargin->text(), QString("1"));
            QCOMPARE(settings().RightMargin, qint16(1));
            // Far over the page: the limit applies before anything is stored.
            d.txtBottomMargin->setText("400000");
            QCOMPARE(d.txtBottomMargin->text(), QString("103"));
            QCOMPARE(settings().BottomMargin, qint16(103));
        });
        QCOMPARE(env->prompts.messages().size(), 1);
    }

    void headerAndFooterWaitForOk()
    {
        open([&](PageSetup &d) {
            d.txtHeader->setPlainText("^N");
            d.txtFooter->setPlainText("^D");
            d.cmdCancel->click();
        });
        QVERIFY(settings().HeaderText.isEmpty());
        open([&](PageSetup &d) {
            d.txtHeader->setPlainText("^N");
            QTest::keyClick(d.txtHeader, Qt::Key_Escape);
            QVERIFY(!d.isVisible() || d.result() == QDialog::Rejected);
        });
        QVERIFY(settings().HeaderText.isEmpty());
        open([&](PageSetup &d) {
            d.txtHeader->setPlainText("^N");
            d.txtFooter->setPlainText("^D");
            d.cmdOK->click();
        });
        QCOMPARE(settings().HeaderText, QString("^N"));
        QCOMPARE(settings().FooterText, QString("^D"));
        open([&](PageSetup &d) { QCOMPARE(d.txtHeader->toPlainText(), QString("^N")); });
    }

    void landscapeAppliesAtOnce()
    {
        open([&](PageSetup &d) {
            retype(d.txtLeftMargin, "30");
            d.optLandscape->click();
            QCOMPARE(d.PageWidthMM(), 295);
            QCOMPARE(d.PageHeightMM(), 209);
            QVERIFY(d.picThumb->width() > d.picThumb->height());
            d.cmdCancel->click();
        });
        QCOMPARE(env->printer.Orientation(), 2);
        QCOMPARE(settings().LeftMargin, qint16(30));
        // Reopened, the dialog shows the printer as it is and keeps the stored margins.
        open([&](PageSetup &d) {
            QVERIFY(d.optLandscape->isChecked());
            QCOMPARE(d.txtLeftMargin->text(), QString("30"));
        });
        QCOMPARE(settings().LeftMargin, qint16(30));
    }

    void printerButton()
    {
        env->prompts.printAnswers = {false, true};
        open([&](PageSetup &d) {
            d.cmdPrinter->click();   // cancelled: nothing changes
            d.optLandscape->click();
            d.cmdPrinter->click();
            QVERIFY(d.optLandscape->isChecked());
        });
        QCOMPARE(env->prompts.asked.size(), 3);
        QCOMPARE(env->prompts.asked[1].text, QString("setup"));
        QCOMPARE(frame->commonDialog().Flags, 320);
        QCOMPARE(frame->commonDialog().Orientation, 2);
    }

    void noPrinter()
    {
        env->printer.paperSize = 0;
        open([&](PageSetup &d) {
            QCOMPARE(d.lblSize->text(), QString("No printer found..."));
            QVERIFY(d.imgText->isHidden());
            QVERIFY(!d.cmdPrinter->isEnabled());
            QVERIFY(!d.optPortrait->isEnabled() && !d.optLandscape->isEnabled());
            retype(d.txtLeftMargin, "40");
            d.txtHeader->setPlainText("H");
            d.cmdOK->click();
        });
        QCOMPARE(env->prompts.messages(), QStringList{"No printer found!"});
        QCOMPARE(env->prompts.asked[0].icon, PromptService::Icon::Critical);
        QCOMPARE(settings().LeftMargin, qint16(25));
        QCOMPARE(settings().HeaderText, QString("H"));
    }

    void frameButtonAndNewDocuments()
    {
        settings().LeftMargin = 10;
        env->prompts.dialogHandlers.push_back([](QDialog *d) { return d->metaObject()->className() == QString("PageSetup"); });
        QVERIFY(frame->commands().run("Toolbar1.PageSetup", *frame, nullptr));
        QVERIFY(env->prompts.dialogHandlers.empty());
        QCOMPARE(settings().LeftMargin, qint16(10));
        frame->NewDocument(QString());
        QCOMPARE(settings().LeftMargin, qint16(25));
    }
};

QTEST_MAIN(TestPageSetup)
#include "tst_pagesetup.moc"
