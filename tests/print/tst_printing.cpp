#include "app/MDIForm1.h"
#include "core/PageSettings.h"
#include "core/RtfReader.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "print/DocumentPrint.h"
#include "support/FrameFixture.h"
#include "support/PrintTestSupport.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace PrintTestSupport;

// Printing a document to a PDF file and reading the pages back.
class TestPrinting : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;
    QString pdf() const { return env->printer.outputFile; }

    QStringList print(const QString &text)
    {
        doc->Text1->setText(text);
        env->prompts.printAnswers.push_back(true);
        doc->trigger("mnuprint");
        return pdfPages(pdf());
    }
    // How many of the numbered lines the first page holds below the two blank lines.
    int linesOnFirstPage()
    {
        const QStringList pages = print(numberedLines(200));
        const QRegularExpression number("L(\\d+)");
        int last = 0;
        for (auto it = number.globalMatch(pages.value(0)); it.hasNext();)
            last = it.next().captured(1).toInt();
        QFile::remove(pdf());
        return last;
    }

    // The sheet of every page of the printed file, "WxH" in points.
    QStringList sheets()
    {
        QProcess p;
        p.start("pdfinfo", {"-f", "1", "-l", "9999", pdf()});
        p.waitForFinished(30000);
        const QRegularExpression size("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts");
        QStringList out;
        for (auto it = size.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            out << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
        }
        return out;
    }
    // The right edge of the rightmost word on a printed page, points.
    double rightmostWord(int page)
    {
        QProcess p;
        p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf(), "-"});
        p.waitForFinished(30000);
        const QRegularExpression word("<word [^>]*xMax=\"([\\d.]+)\"");
        double right = 0;
        for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
            right = std::max(right, it.next().captured(1).toDouble());
        return right;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void init()
    {
        doc = startWithFreshPageSettings();
        QVERIFY(doc);
    }
    void cleanup() { tearDown(); }

    void emptyDocumentPrintsOnePage()
    {
        const QStringList pages = print(QString());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(env->prompts.asked.last().kind, QString("print"));
        QCOMPARE(env->prompts.asked.last().text, QString("print"));
        QCOMPARE(frame->commonDialog().Flags, 264);
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    void exactlyTwoPagesPrintTwo()
    {
        // Two blank lines stand above the text and one below it; the empty footer line starts
        // at the text's end, so once that is reached no page is left to print.
        const int k = linesOnFirstPage();
        QVERIFY(k > 20);
        QCOMPARE(print(numberedLines(2 * k + 1)).size(), 2);
        const QStringList three = print(numberedLines(2 * k + 2));
        QCOMPARE(three.size(), 3);
        QVERIFY(three[1].trimmed().endsWith(QStringLiteral("L%1").arg(2 * k + 2)));
    }

    void headerOnFirstPageFooterOnLast()
    {
        const int k = linesOnFirstPage();
        doc->setPath(env->path("Report.rtf"));
        PageSettings::instance().HeaderText = "HEAD ^N";
        PageSettings::instance().FooterText = "FOOT ^P";
        const QStringList pages = print(numberedLines(2 * k + 10));
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].trimmed().startsWith("HEAD Report.rtf"));
        QVERIFY(!pages[1].contains("HEAD") && !pages[2].contains("HEAD"));
        QVERIFY(!pages[0].contains("FOOT") && !pages[1].contains("FOOT"));
        QVERIFY(pages[2].contains("FOOT " + env->path("Report.rtf")));
        QVERIFY(pages[2].trimmed().endsWith(env->path("Report.rtf")));
    }

    void marginsMeasuredFromTheSheetEdges()
    {
        // An unprintable strip of 10 mm: the text still starts 25 mm (1425 twips) from the edge.
        env->printer.printer().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        print("Word");
        QProcess p;
        p.start("pdftotext", {"-bbox", pdf(), "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Word<");
        const auto m = word.match(html);
        QVERIFY2(m.hasMatch(), qPrintable(html));
        const double x = m.captured(1).toDouble();
        const double y = m.captured(2).toDouble();
        // 1425 twips are 71.25 points; the word sits two blank lines down.
        QVERIFY2(x >= 71.0 && x < 73.0, qPrintable(QString::number(x)));
        QVERIFY2(y > 71.25 + 20 && y < 71.25 + 40, qPrintable(QString::number(y)));
    }

    // The paper of a section or of the whole file is the paper its pages print on; a file that
    // names none prints on the page setup's.
    void sectionPaperPrintsOnItsPages_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("setupOrientation");
        QTest::addColumn<QString>("expected");
        const int portrait = PrinterService::Portrait, landscape = PrinterService::Landscape;
        QTest::newRow("landscape section")
            << QByteArray("\\paperw11906\\paperh16838 \\pard One\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838"
                          "\\pghsxn11906\\pard Two\\par\\sect\\sectd\\pard Three\\par")
            << portrait << "595x842 842x595 595x842";
        QTest::newRow("landscape Letter document")
            << QByteArray("\\paperw15840\\paperh12240\\landscape \\pard One\\par\\page\\pard Two\\par") << portrait
            << "792x612 792x612";
        QTest::newRow("first section landscape, the next Letter")
            << QByteArray("\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 \\pard One\\par"
                          "\\sect\\sectd\\pgwsxn12240\\pghsxn15840\\pard Two\\par")
            << portrait << "842x595 612x792";
        QTest::newRow("orientation word alone turns the page setup's paper")
            << QByteArray("\\pard One\\par\\sect\\sectd\\lndscpsxn\\pard Two\\par") << portrait << "595x842 842x595";
        QTest::newRow("nothing said") << QByteArray("\\pard One\\par\\page\\pard Two\\par") << portrait
                                      << "595x842 595x842";
        QTest::newRow("nothing said, page setup landscape")
            << QByteArray("\\pard One\\par\\page\\pard Two\\par") << landscape << "842x595 842x595";
        QTest::newRow("portrait document, page setup landscape")
            << QByteArray("\\paperw11906\\paperh16838 \\pard One\\par") << landscape << "595x842";
    }
    void sectionPaperPrintsOnItsPages()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, setupOrientation);
        QFETCH(QString, expected);
        // As the page setup's orientation buttons leave it: the printer turned.
        env->printer.setOrientation(setupOrientation);
        const QPageLayout setup = env->printer.printer().pageLayout();
        QVERIFY(RtfReader::read("{\\rtf1\\ansi " + body + "}", doc->Text1->document()));
        env->prompts.printAnswers.push_back(true);
        doc->trigger("mnuprint");
        QCOMPARE(sheets().join(' '), expected);
        QCOMPARE(pdfPages(pdf()).size(), int(expected.count(' ') + 1));
        // The page setup keeps its own paper for the next job.
        QVERIFY(env->printer.printer().pageLayout().isEquivalentTo(setup));
        QCOMPARE(env->printer.Orientation(), setupOrientation);
        // Saved and opened again, the file still says so.
        const QString saved = env->path("saved.rtf");
        QVERIFY(doc->Text1->SaveFile(saved));
        doc->Text1->setText(QString());
        QVERIFY(doc->Text1->LoadFile(saved));
        QFile::remove(pdf());
        env->prompts.printAnswers.push_back(true);
        doc->trigger("mnuprint");
        QCOMPARE(sheets().join(' '), expected);
    }

    // Text on a landscape page is laid out as wide as that page.
    void landscapeLinesUseTheWidth()
    {
        const QByteArray words = QByteArray("word ").repeated(300);
        QVERIFY(RtfReader::read("{\\rtf1\\ansi\\paperw11906\\paperh16838 \\pard " + words
                                    + "\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\pard " + words + "\\par}",
                                doc->Text1->document()));
        env->prompts.printAnswers.push_back(true);
        doc->trigger("mnuprint");
        QCOMPARE(sheets(), (QStringList{"595x842", "842x595"}));
        // 25 mm margins: lines end before 595 - 71 points upright, before 842 - 71 across.
        const double upright = rightmostWord(1), across = rightmostWord(2);
        QVERIFY2(upright > 480 && upright < 525, qPrintable(QString::number(upright)));
        QVERIFY2(across > 720 && across < 772, qPrintable(QString::number(across)));
    }

    void cancelPrintsNothing()
    {
        doc->Text1->setText("text");
        env->prompts.printAnswers.push_back(false);
        doc->trigger("mnuprint");
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(env->prompts.messages().isEmpty());
    }

    void noPrinter()
    {
        env->printer.paperSize = 0;
        doc->trigger("mnuprint");
        QCOMPARE(env->prompts.messages(), QStringList{"No printer found! Printing not possible."});
        QCOMPARE(env->prompts.asked.last().icon, PromptService::Icon::Critical);
        QCOMPARE(env->prompts.asked.last().title, QString("Corvina"));
        QVERIFY(!QFile::exists(pdf()));
        // The frame's button prints without asking about the printer.
        env->prompts.printAnswers.push_back(true);
        QVERIFY(frame->commands().run("Toolbar1.Print", *frame, nullptr));
        QCOMPARE(pdfPages(pdf()).size(), 1);
    }

    void failedJobIsReported()
    {
        env->printer.outputFile = env->path("missing/folder/out.pdf");
        env->printer.printer().setOutputFileName(env->printer.outputFile);
        print("text");
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages()[0].startsWith("The document could not be printed.\r\n"));
        QVERIFY(env->prompts.messages()[0].contains("missing/folder/out.pdf"));
    }

    void pageWithoutProgressEndsTheJob_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("maxPages");
        // A4 is 16838 twips high.
        QTest::newRow("one twip of room") << 12 << 8000 << 16838 - 8001 << 4;
        QTest::newRow("no room") << 12 << 9000 << 9000 << 1;
        QTest::newRow("line taller than the page") << 1500 << 1425 << 1425 << 4;
    }

    void pageWithoutProgressEndsTheJob()
    {
        QFETCH(int, fontSize);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, maxPages);
        RichTextBox box;
        box.document()->setDefaultFont(QFont("Times New Roman", fontSize));
        box.setText("one\r\ntwo\r\nthree");
        const auto out = DocumentPrint::PrintDocumentPages(box, 1425, top, 1425, bottom);
        QVERIFY(out.error.isEmpty());
        QVERIFY(out.pages >= 1);
        QVERIFY2(out.pages <= maxPages, qPrintable(QString::number(out.pages)));
        QVERIFY(QFile::exists(pdf()));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
