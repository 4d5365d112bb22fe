#include "core/BrowserProgress.h"
#include "core/HtmlPage.h"
#include "core/HtmlTags.h"

#include <QTest>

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
        QTest::newRow("lone LF stays") << QByteArray("a\nb\r\n") << "a\nb";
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

QTEST_APPLESS_MAIN(TestHtmlPage)
#include "tst_htmlpage.moc"
