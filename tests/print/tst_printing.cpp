#include "app/MDIForm1.h"
#include "core/PageSettings.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "print/DocumentPrint.h"
#include "support/FrameFixture.h"
#include "support/PrintTestSupport.h"

#include <QFile>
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
