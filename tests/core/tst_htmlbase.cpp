#include "core/HtmlBase.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

// Where a preview's <base> goes, and that it names the page's folder whatever its characters.
class TestHtmlBase : public QObject {
    Q_OBJECT

    // The base element `withBase` put in, and the page around it; empty when there is none.
    static QString baseIn(const QString &out, QString *rest)
    {
        static const QRegularExpression base(QStringLiteral("<base href=\"[^\"]*\">"));
        const QRegularExpressionMatch m = base.match(out);
        if (!m.hasMatch())
            return {};
        *rest = out.left(m.capturedStart()) + u'|' + out.mid(m.capturedEnd());
        return m.captured();
    }

private slots:
    void placedWhereBrowsersReadItFirst_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("placed");   // the page with "|" where the base goes
        QTest::newRow("after the head's start tag")
            << "<html><head><title>T</title></head><body></body></html>"
            << "<html><head>|<title>T</title></head><body></body></html>";
        QTest::newRow("upper case head with attributes")
            << "<HTML>\r\n<HEAD lang=\"en\">\r\n<TITLE>T</TITLE>" << "<HTML>\r\n<HEAD lang=\"en\">|\r\n<TITLE>T</TITLE>";
        QTest::newRow("after a charset declaration")
            << "<html><head><meta charset=\"windows-1252\"><title>T</title>"
            << "<html><head><meta charset=\"windows-1252\">|<title>T</title>";
        QTest::newRow("after an http-equiv charset")
            << "<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\"><TITLE>"
            << "<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">|<TITLE>";
        QTest::newRow("no head: after html") << "<!DOCTYPE html>\r\n<html>\r\n<body><img src=a.png>"
                                             << "<!DOCTYPE html>\r\n<html>|\r\n<body><img src=a.png>";
        QTest::newRow("only a doctype, which stays first")
            << "  <!doctype html>\r\n<p><img src=a.png>" << "  <!doctype html>|\r\n<p><img src=a.png>";
        QTest::newRow("a bare fragment") << "<p><img src=a.png></p>" << "|<p><img src=a.png></p>";
        QTest::newRow("a header element is no head") << "<header>x</header>" << "|<header>x</header>";
        QTest::newRow("an empty page") << "" << "|";
    }
    void placedWhereBrowsersReadItFirst()
    {
        QFETCH(QString, page);
        QFETCH(QString, placed);
        QString rest;
        QVERIFY(!baseIn(HtmlBase::withBase(page, "/srv/pages"), &rest).isEmpty());
        QCOMPARE(rest, placed);
    }

    void namesTheFolderWhateverItsCharacters_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "/srv/pages";
        QTest::newRow("spaces, quote, ampersand, hash")
            << QString::fromUtf8("/home/u/my \"web\" pages & more #2");
        QTest::newRow("not ASCII") << QString::fromUtf8("/home/u/caf\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac");
        QTest::newRow("trailing slash") << "/srv/pages/";
    }
    void namesTheFolderWhateverItsCharacters()
    {
        QFETCH(QString, folder);
        QString rest;
        const QString base = baseIn(HtmlBase::withBase("<head><img src=\"pic.png\">", folder), &rest);
        QVERIFY(!base.isEmpty());
        QCOMPARE(rest, QString("<head>|<img src=\"pic.png\">"));
        // What a browser does with the attribute: undo the character references, then parse.
        QString href = base.mid(12, base.size() - 14);
        href.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        const QUrl url(href, QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.isLocalFile(), qPrintable(href));
        QString expected = folder;
        if (!expected.endsWith('/'))
            expected += '/';
        QCOMPARE(url.toLocalFile(), expected);
        QCOMPARE(url.resolved(QUrl("pic.png")).toLocalFile(), expected + "pic.png");
    }

    void leftAlone_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("folder");
        QTest::newRow("a new page has no folder") << "<head><img src=a.png>" << "";
        QTest::newRow("the page's own base wins") << "<head><base href=\"http://example.org/\">" << "/srv/pages";
        QTest::newRow("own base, upper case") << "<HEAD><BASE HREF=\"/x/\"></HEAD>" << "/srv/pages";
    }
    void leftAlone()
    {
        QFETCH(QString, page);
        QFETCH(QString, folder);
        QCOMPARE(HtmlBase::withBase(page, folder), page);
    }
};

QTEST_GUILESS_MAIN(TestHtmlBase)
#include "tst_htmlbase.moc"
