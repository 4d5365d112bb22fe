#include "core/BrowserProgress.h"
#include "core/HtmlPage.h"
#include "core/HtmlTags.h"
#include "support/ExternalReaders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
using Kind = TextEncoding::Kind;
using LineBreak = FileFormat::LineBreak;
const QByteArray Head1252 = "<html><head><meta charset=\"windows-1252\"><title>t</title></head>";
const QByteArray HeadHttpEquiv =
    "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Windows-1252\"></HEAD>";
} // namespace

class TestHtmlPage : public QObject {
    Q_OBJECT
private slots:
    void templates()
    {
        for (bool renewed : {false, true}) {
            const QStringList l = HtmlPage::templateText(renewed).split("\r\n");
            QCOMPARE(l.size(), 12);   // eleven lines, each ended by CR LF
            QCOMPARE(l.last(), QString());
            QCOMPARE(l[3], renewed ? QString("<TITLE>Web Page</TITLE>") : QString("<TITLE> Web Page </TITLE>"));
            QCOMPARE(l[0], QString("<HTML>"));
            QCOMPARE(l[6], QString("<BODY>"));
            QCOMPARE(l[10], QString("</HTML>"));
        }
    }

    void fromFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb";
        QTest::newRow("no last break") << QByteArray("a\r\nb") << "a\r\nb";
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << "a\r\nb";
        QTest::newRow("lone LF") << QByteArray("a\nb\r\n") << "a\r\nb";
        QTest::newRow("LF last") << QByteArray("a\nb\n") << "a\r\nb";
        QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << "a\r\n";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
        QTest::newRow("1252") << QByteArray("caf\xe9") << QString::fromUtf8("caf\xc3\xa9");
    }
    void fromFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(HtmlPage::fromFile(bytes), text);
    }

    void roundTrip()
    {
        for (const QString &t : {HtmlPage::templateText(false), QString("x\r\ny"), QString::fromUtf8("\xe2\x82\xac")})
            QCOMPARE(HtmlPage::fromFile(HtmlPage::toFile(t)), t);
        QCOMPARE(HtmlPage::toFile("a\r\nb"), QByteArray("a\r\nb\r\n"));
    }

    // The encoding a page is read in: its mark, else its declaration, else what its bytes are.
    void encodingOnOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<QString>("body");   // the last line of the text
        QTest::newRow("meta charset, LF") << Head1252 + "\n<p>caf\xE9 \x80</p>\n" << int(Kind::Windows1252) << false
                                          << int(LineBreak::Lf) << QString::fromUtf8("<p>caf\u00e9 \u20ac</p>");
        QTest::newRow("http-equiv over valid UTF-8")
            << HeadHttpEquiv + "\r\n<p>\xC3\xA9</p>\r\n" << int(Kind::Windows1252) << false << int(LineBreak::CrLf)
            << QString::fromUtf8("<p>\u00c3\u00a9</p>");
        QTest::newRow("declared UTF-8") << QByteArray("<meta charset=utf-8>\r<p>\xC3\xA9</p>") << int(Kind::Utf8) << false
                                        << int(LineBreak::Cr) << QString::fromUtf8("<p>\u00e9</p>");
        QTest::newRow("declared UTF-8, bytes are not") << QByteArray("<meta charset=utf-8>\n<p>\xE9</p>")
                                                       << int(Kind::Windows1252) << false << int(LineBreak::Lf)
                                                       << QString::fromUtf8("<p>\u00e9</p>");
        QTest::newRow("mark over declaration") << QByteArray("\xEF\xBB\xBF") + Head1252 + "\n<p>\xC3\xA9</p>"
                                               << int(Kind::Utf8) << true << int(LineBreak::Lf)
                                               << QString::fromUtf8("<p>\u00e9</p>");
        QTest::newRow("undeclared 1252") << QByteArray("<p>caf\xE9</p>") << int(Kind::Windows1252) << false
                                         << int(LineBreak::Lf) << QString::fromUtf8("<p>caf\u00e9</p>");
        QTest::newRow("unknown charset") << QByteArray("<meta charset=iso-8859-2>\r\n<p>\xC3\xA9</p>") << int(Kind::Utf8)
                                         << false << int(LineBreak::CrLf) << QString::fromUtf8("<p>\u00e9</p>");
    }
    void encodingOnOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(bool, bom);
        QFETCH(int, lineBreak);
        QFETCH(QString, body);
        FileFormat form;
        const QString text = HtmlPage::fromFile(bytes, &form);
        QCOMPARE(int(form.encoding), kind);
        QCOMPARE(form.byteOrderMark, bom);
        QCOMPARE(int(form.lineBreak), lineBreak);
        QCOMPARE(text.split("\r\n").last(), body);
    }

    // Opened and saved unchanged, a page is the same bytes.
    void unchangedPageSameBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1252, LF") << Head1252 + "\n<body>\n<p>caf\xE9 \x80 \x93q\x94</p>\n</body></html>\n";
        QTest::newRow("1252, CR LF") << HeadHttpEquiv + "\r\n<p>\xE9</p>\r\n";
        QTest::newRow("UTF-8, LF") << QByteArray("<meta charset=\"utf-8\">\n<p>\xE2\x82\xAC</p>\n");
        QTest::newRow("UTF-8 mark, CR") << QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\r");
        QTest::newRow("UTF-16 LE, CR LF") << QByteArray("\xFF\xFE<\0p\0>\0\xE9\0\r\0\n\0", 14);
    }
    void unchangedPageSameBytes()
    {
        QFETCH(QByteArray, bytes);
        FileFormat form;
        const QString text = HtmlPage::fromFile(bytes, &form);
        QCOMPARE(HtmlPage::toFile(text, HtmlPage::saveForm(text, form)).value_or("<cannot>"), bytes);
    }

    // Save follows the charset the text declares now; a page with a mark keeps its encoding.
    void saveFollowsTheDeclaration()
    {
        FileFormat form;
        QString text = HtmlPage::fromFile(Head1252 + "\n<p>\xE9</p>\n", &form);
        text.replace("windows-1252", "utf-8");
        QCOMPARE(HtmlPage::saveForm(text, form).encoding, Kind::Utf8);
        QCOMPARE(HtmlPage::toFile(text, HtmlPage::saveForm(text, form)).value_or("<cannot>"),
                 QByteArray("<html><head><meta charset=\"utf-8\"><title>t</title></head>\n<p>\xC3\xA9</p>\n"));
        const QString marked = HtmlPage::fromFile(QByteArray("\xFF\xFE<\0p\0>\0", 8), &form);
        QCOMPARE(HtmlPage::saveForm(QString::fromLatin1(Head1252), form).encoding, Kind::Utf16Le);
        QCOMPARE(HtmlPage::saveForm(QString::fromLatin1(HeadHttpEquiv), HtmlPage::newPageForm()).encoding,
                 Kind::Windows1252);
        QCOMPARE(marked, QString("<p>"));
    }

    // A character the page's encoding cannot hold: refused, or written as a reference.
    void unencodableCharacters()
    {
        FileFormat form = HtmlPage::newPageForm();
        form.encoding = Kind::Windows1252;
        const QString text = QString::fromUtf8("<p>\u20ac\r\n\u03a9 \U0001F600</p>");
        qsizetype bad = -1;
        QVERIFY(!HtmlPage::toFile(text, form, false, &bad));
        QCOMPARE(bad, 6);
        QCOMPARE(HtmlPage::toFile(text, form, true).value_or("<cannot>"),
                 QByteArray("<p>\x80\r\n&#937; &#128512;</p>\r\n"));
        form.lineBreak = LineBreak::Lf;
        QVERIFY(!HtmlPage::toFile(text, form, false, &bad));
        QCOMPARE(bad, 6);   // in the editor's text, whose breaks are CR LF
    }

    // LibreOffice, which honours the declaration, reads the characters of a Windows-1252 page
    // the editor wrote.
    void libreOfficeReadsTheDeclaredEncoding()
    {
        const ExternalReaders::Reader lo = ExternalReaders::byName("LibreOffice");
        if (ExternalReaders::find(lo).isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir tmp;
        FileFormat form;
        QString text = HtmlPage::fromFile(Head1252 + "\n<body>\n<p>x</p>\n</body></html>\n", &form);
        const QString words = QString::fromUtf8("caf\u00e9 \u20ac \u201cq\u201d \u0160");
        text.replace("<p>x</p>", "<p>" + words + "</p>");
        const QString path = tmp.filePath("page.html");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(HtmlPage::toFile(text, HtmlPage::saveForm(text, form)).value_or("<cannot>"));
        f.close();
        QTextDocument read;
        QString error;
        QVERIFY2(ExternalReaders::readBack(lo, path, tmp, &read, &error), qPrintable(error));
        QVERIFY2(read.toPlainText().contains(words), qPrintable(read.toPlainText()));
    }

    void tags()
    {
        QCOMPARE(HtmlTags::link("word", "http://x.org/a b.html", "Go"),
                 QString("word<a href=\"http://x.org/a b.html\">Go</a>"));
        QCOMPARE(HtmlTags::link("", "", ""), QString("<a href=\"\"></a>"));
        QCOMPARE(HtmlTags::imageLink("w", "u", "alt", "/p/my pic.gif"),
                 QString("w<a href=\"u\"><img alt=\"alt\", src=\"/p/my pic.gif\" Border=0></a>"));
        QCOMPARE(HtmlTags::picture("", "", ""), QString("<img alt=\"\", src=\"\" Border=0>"));
    }

    void progress_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("bar");   // -2: unchanged
        QTest::newRow("finished") << -1 << 0 << 100;
        QTest::newRow("half") << 50 << 100 << 50;
        QTest::newRow("ratio") << 1 << 3 << 33;
        QTest::newRow("even half") << 1 << 8 << 12;   // 12.5 to the even neighbour
        QTest::newRow("zero") << 0 << 100 << -2;
        QTest::newRow("no maximum") << 10 << 0 << -2;
        QTest::newRow("over") << 150 << 100 << -2;
        QTest::newRow("overflow") << 30000000 << 40000000 << -2;
    }
    void progress()
    {
        QFETCH(int, progress);
        QFETCH(int, maximum);
        QFETCH(int, bar);
        QCOMPARE(BrowserProgress::barValue(progress, maximum).value_or(-2), bar);
    }
};

QTEST_MAIN(TestHtmlPage)
#include "tst_htmlpage.moc"
