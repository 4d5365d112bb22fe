#include "app/MDIForm1.h"
#include "core/PageGeometry.h"
#include "core/PageSettings.h"
#include "core/RtfReader.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "print/DocPreview.h"
#include "print/DocumentPrint.h"
#include "support/FrameFixture.h"
#include "support/PrintTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

using PrintTestSupport::numberedLines;

// The preview window as the File menu opens it, driven inside its modal run.
class TestPreview : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;

    bool open(const std::function<void(DocPreview &)> &drive)
    {
        bool ran = false;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *dlg = qobject_cast<DocPreview *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            ran = true;
            drive(*dlg);
            return dlg->result();
        });
        doc->trigger("mnupprev");
        return ran;
    }
    // Enough lines for `pages` pages (each holds about fifty at 12 points).
    void fill(int pages) { doc->Text1->setText(numberedLines(pages * 48 - 20)); }

private slots:
    void init()
    {
        doc = startWithFreshPageSettings();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    void onePage()
    {
        doc->Text1->setText("short");
        QVERIFY(open([](DocPreview &d) {
            QCOMPARE(d.windowTitle(), QString("Preview"));
            QCOMPARE(d.TotalPages, 1);
            QCOMPARE(d.cboPageNo->count(), 1);
            QCOMPARE(d.panelText(1), QString("Page 1"));
            QCOMPARE(d.panelText(2), QString("Total Pages: 1"));
            QVERIFY(!d.cmdPrevPage->isEnabled() && !d.cmdNextPage->isEnabled());
            QCOMPARE(d.ZoomLevel, 5);
            QCOMPARE(d.cboScale->currentText(), QString("25"));
            QVERIFY(d.cmdZoomIn->isEnabled() && !d.cmdZoomOut->isEnabled());
            QVERIFY(d.picture(5)->isVisibleTo(&d));
            QVERIFY(!d.picture(2)->isVisibleTo(&d));
        }));
        QVERIFY(env->prompts.messages().isEmpty());
    }

    // Page and section breaks kept from a file start new pages.
    void pageBreaksFromTheFile()
    {
        QVERIFY(RtfReader::read("{\\rtf1\\ansi \\pard One\\par\\page\\pard Two\\par\\sect\\pard Three\\par}",
                                doc->Text1->document()));
        QVERIFY(open([](DocPreview &d) { QCOMPARE(d.TotalPages, 3); }));
        // A paragraph split off one that starts a page goes on on that page.
        doc->Text1->setSelStart(int(doc->Text1->Text().indexOf("Two")) + 3);
        QTest::keyClick(doc->Text1, Qt::Key_Return);
        QTest::keyClicks(doc->Text1, "more");
        QVERIFY(doc->Text1->Text().contains("Two\r\nmore"));
        QVERIFY(open([](DocPreview &d) { QCOMPARE(d.TotalPages, 3); }));
    }

    // A landscape section shows on landscape pages; the pages around it keep their paper.
    void sectionPaperInThePreview()
    {
        QVERIFY(RtfReader::read("{\\rtf1\\ansi\\paperw11906\\paperh16838 \\pard One\\par\\sect\\sectd\\lndscpsxn"
                                "\\pgwsxn16838\\pghsxn11906\\pard Two\\par\\sect\\sectd\\pard Three\\par}",
                                doc->Text1->document()));
        QVERIFY(open([](DocPreview &d) {
            QCOMPARE(d.TotalPages, 3);
            const QSize upright = d.page().size();
            QVERIFY(upright.height() > upright.width());
            d.cmdNextPage->click();
            const QSize across = d.page().size();
            QVERIFY2(qAbs(across.width() - upright.height()) <= 1 && qAbs(across.height() - upright.width()) <= 1,
                     qPrintable(QString("%1x%2").arg(across.width()).arg(across.height())));
            QCOMPARE(d.PicX->size(), across);
            QCOMPARE(d.picture(2)->size(), across);
            QVERIFY(d.picture(5)->width() > d.picture(5)->height());
            // The shown picture is centred again at its new width.
            QCOMPARE(d.picture(5)->x(), PageGeometry::centredLeft(d.PicZ->width(), d.picture(5)->width()));
            d.cmdNextPage->click();
            QCOMPARE(d.page().size(), upright);
            QCOMPARE(d.picture(2)->size(), upright);
        }));
    }

    // The preview cuts the pages where printing cuts them, for a document of many pages in
    // mixed fonts and sizes: the same starts, and the printed file's pages begin with the words
    // the preview's pages begin with (and hold no clipped line of the page before).
    void previewBreaksPagesAsPrintingDoes()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f2 Courier New;}"
                         "{\\f3 DejaVu Sans;}}";
        int word = 0;
        for (int para = 0; para < 1000; ++para) {
            rtf += "\\pard\\f" + QByteArray::number(para % 4) + "\\fs" + QByteArray::number(16 + (para * 7) % 30) + ' ';
            for (int k = 0; k < 3 + para % 17; ++k)
                rtf += 'w' + QByteArray::number(++word) + ' ';
            rtf += "\\par ";
        }
        QVERIFY(RtfReader::read(rtf + '}', doc->Text1->document()));
        QList<int> starts;
        QVERIFY(open([&](DocPreview &d) { starts = d.pageStarts(); }));
        QVERIFY2(starts.size() > 20, qPrintable(QString::number(starts.size())));

        // The words that begin each previewed page.
        const QString composed = doc->rtfTmp->Text();
        const QRegularExpression token("w\\d+");
        QStringList previewed;
        for (int start : starts)
            previewed << token.match(composed, start).captured();

        env->prompts.printAnswers.push_back(true);
        doc->trigger("mnuprint");
        QStringList printed;
        for (const QString &page : PrintTestSupport::pdfPages(env->printer.outputFile))
            printed << token.match(page).captured();
        QCOMPARE(printed, previewed);

        // And the printing routine itself reports the same starts.
        const PageSettings &s = PageSettings::instance();
        const auto out = DocumentPrint::PrintDocumentPages(*doc->rtfTmp, PageSettings::twips(s.LeftMargin),
                                                           PageSettings::twips(s.TopMargin),
                                                           PageSettings::twips(s.RightMargin),
                                                           PageSettings::twips(s.BottomMargin));
        QCOMPARE(out.pageStarts, starts);
    }

    void emptyDocumentHasOnePage()
    {
        QVERIFY(open([](DocPreview &d) { QCOMPARE(d.TotalPages, 1); }));
    }

    void pagesAndButtons()
    {
        fill(3);
        QVERIFY(open([](DocPreview &d) {
            QCOMPARE(d.TotalPages, 3);
            QCOMPARE(d.cboPageNo->count(), 3);
            QCOMPARE(d.cboPageNo->itemText(2), QString("3"));
            QCOMPARE(d.panelText(2), QString("Total Pages: 3"));
            QVERIFY(!d.cmdPrevPage->isEnabled() && d.cmdNextPage->isEnabled());
            d.cmdNextPage->click();
            QCOMPARE(d.panelText(1), QString("Page 2"));
            QVERIFY(d.cmdPrevPage->isEnabled() && d.cmdNextPage->isEnabled());
            d.cmdNextPage->click();
            QCOMPARE(d.panelText(1), QString("Page 3"));
            QVERIFY(d.cmdPrevPage->isEnabled() && !d.cmdNextPage->isEnabled());
            d.cmdNextPage->click();
            QCOMPARE(d.cboPageNo->currentIndex(), 2);
            d.cmdPrevPage->click();
            QCOMPARE(d.panelText(1), QString("Page 2"));
        }));
    }

    void samePageDirectOrStepped()
    {
        fill(4);
        QVERIFY(open([](DocPreview &d) {
            QCOMPARE(d.TotalPages, 4);
            const QImage first = d.page();
            d.cboPageNo->setCurrentIndex(2);
            const QImage direct = d.page();
            const QPixmap directZoom = d.picture(3)->pixmap();
            QVERIFY(direct != first);
            d.cboPageNo->setCurrentIndex(0);
            QCOMPARE(d.page(), first);
            d.cmdNextPage->click();
            d.cmdNextPage->click();
            QCOMPARE(d.page(), direct);
            QCOMPARE(d.picture(3)->pixmap().toImage(), directZoom.toImage());
        }));
    }

    void zoomSizesAndButtons()
    {
        QVERIFY(open([](DocPreview &d) {
            const QSize full = d.PicX->size();
            QCOMPARE(d.picture(2)->size(), full);
            const double ratio = double(d.picture(1)->width()) / d.picture(2)->width();
            QVERIFY2(qAbs(ratio - 1.2247) < 0.002, qPrintable(QString::number(ratio)));
            QVERIFY(qAbs(double(d.picture(5)->height()) / full.height() - 0.25) < 0.002);
            // The copies fill their pictures inside the border.
            QCOMPARE(d.picture(1)->pixmap().size(), d.picture(1)->contentsRect().size());
            for (int level = 4; level >= 1; --level) {
                d.cmdZoomIn->click();
                QCOMPARE(d.ZoomLevel, level);
                QCOMPARE(d.cboScale->currentIndex(), level - 1);
                QVERIFY(d.picture(level)->isVisibleTo(&d));
                QVERIFY(d.cmdZoomOut->isEnabled());
                QCOMPARE(d.cmdZoomIn->isEnabled(), level != 1);
            }
            d.cmdZoomIn->click();
            QCOMPARE(d.ZoomLevel, 1);
            d.cmdZoomOut->click();
            QCOMPARE(d.ZoomLevel, 2);
            QVERIFY(d.cmdZoomIn->isEnabled() && d.cmdZoomOut->isEnabled());
            d.cboScale->setCurrentIndex(4);
            QVERIFY(d.cmdZoomIn->isEnabled() && !d.cmdZoomOut->isEnabled());
        }));
    }

    void scrollBarsFollowThePicture()
    {
        QVERIFY(open([](DocPreview &d) {
            d.cboScale->setCurrentIndex(0);
            QLabel *big = d.picture(1);
            QVERIFY(big->height() > d.PicZ->height() && big->width() > d.PicZ->width());
            QCOMPARE(d.VScroll1->maximum(), big->height() - d.PicZ->height());
            QCOMPARE(d.HScroll1->maximum(), big->width() - d.PicZ->width());
            QCOMPARE(d.HScroll1->value(), d.HScroll1->maximum() / 2);
            d.VScroll1->setValue(40);
            QCOMPARE(big->y(), -40);
            d.cboScale->setCurrentIndex(4);
            QLabel *small = d.picture(5);
            QVERIFY(small->width() < d.PicZ->width());
            QCOMPARE(d.HScroll1->maximum(), 0);
            QCOMPARE(d.VScroll1->maximum(), 0);
            QCOMPARE(small->x(), PageGeometry::centredLeft(d.PicZ->width(), small->width()));
            QCOMPARE(d.PicZ->y(), d.VScroll1->y());
            QCOMPARE(d.PicZ->width(), d.VScroll1->x());
        }));
    }

    void tinyWindowKeepsItsLayout()
    {
        QVERIFY(open([](DocPreview &d) {
            d.show();
            d.resize(300, 200);
            const QRect viewport = d.PicZ->geometry();
            const QRect bar = d.VScroll1->geometry();
            d.resize(105, 150);
            d.resize(150, 70);
            QCOMPARE(d.PicZ->geometry(), viewport);
            QCOMPARE(d.VScroll1->geometry(), bar);
            d.resize(106, 71);
            QVERIFY(d.PicZ->geometry() != viewport);
        }));
    }

    void printThenClose()
    {
        doc->Text1->setText("printed from the preview");
        env->prompts.printAnswers.push_back(true);
        QVERIFY(open([](DocPreview &d) {
            d.cmdPrint->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }));
        QVERIFY(QFile::exists(env->printer.outputFile));
        QVERIFY(open([](DocPreview &d) {
            d.cmdClose->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }));
    }

    void noPrinter()
    {
        env->printer.paperSize = 0;
        QVERIFY(!open([](DocPreview &) {}));
        QCOMPARE(env->prompts.messages(), QStringList{"No printer found! Preview not possible."});
        env->prompts.dialogHandlers.clear();
        // The frame's button opens the window without the test; it stops at the first failure.
        int pages = -1;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            pages = qobject_cast<DocPreview *>(d)->TotalPages;
            return 0;
        });
        QVERIFY(frame->commands().run("Toolbar1.PrintPreview", *frame, nullptr));
        QCOMPARE(pages, 0);
        QCOMPARE(env->prompts.messages().last(), QString("No printer found!"));
    }

    void marginsWithoutRoomEndTheCount()
    {
        PageSettings::instance().TopMargin = 200;
        PageSettings::instance().BottomMargin = 200;
        fill(2);
        QVERIFY(open([](DocPreview &d) { QCOMPARE(d.TotalPages, 1); }));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
