#include "core/HyperlinkScanner.h"
#include "core/TextPositions.h"

#include <QTest>
#include <QTextDocument>

using Range = HyperlinkScanner::Range;

// Ranges written as "start:length" separated by blanks, "" for none.
static QString show(const QList<Range> &ranges)
{
    QStringList parts;
    for (const Range &r : ranges)
        parts << QStringLiteral("%1:%2").arg(r.start).arg(r.length);
    return parts.join(u' ');
}

static QString show(const std::optional<Range> &r)
{
    return r ? show(QList<Range>{*r}) : QString();
}

class TestHyperlinkScanner : public QObject {
    Q_OBJECT
private slots:
    void finishedWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("marked");
        QTest::newRow("www word and blank") << "www.example.org " << 16 << 32 << "0:15";
        QTest::newRow("capitals not marked") << "WWW.EXAMPLE.ORG " << 16 << 32 << "";
        QTest::newRow("at word with Enter, CR included") << "mail me@x.org\r\n" << 15 << 13 << "5:9";
        QTest::newRow("plain word with Enter") << "plain\r\n" << 7 << 13 << "";
        QTest::newRow("Http not marked") << "Http://x.org " << 13 << 32 << "";
        QTest::newRow("prefix not at word start") << "xhttp://x.org " << 14 << 32 << "";
        QTest::newRow("http after a blank") << "see http://a.b " << 15 << 32 << "4:10";
        QTest::newRow("mailto") << "go mailto:a " << 12 << 32 << "3:8";
        QTest::newRow("second line stops at LF") << "first\r\nwww.x.y " << 15 << 32 << "7:7";
        QTest::newRow("blank typed inside text") << "www.a b" << 6 << 32 << "0:5";
        QTest::newRow("tab is no boundary") << "\twww.x " << 7 << 32 << "";
        QTest::newRow("other key") << "www.example.org " << 16 << 65 << "";
        QTest::newRow("blank after blank") << "www.a  " << 7 << 32 << "";
        QTest::newRow("only the typed blank") << " " << 1 << 32 << "";
        QTest::newRow("caret past end") << "www.a " << 9 << 32 << "";
    }
    void finishedWord()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(QString, marked);
        QCOMPARE(show(HyperlinkScanner::finishedWord(TextSource(text), caret, key)), marked);
        QTextDocument doc;
        doc.setPlainText(TextPositions::toDocumentText(text));
        QCOMPARE(show(HyperlinkScanner::finishedWord(TextSource(&doc), caret, key)), marked);
    }

    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word");
        const QString t = "see www.example.org now\r\nnext line";
        QTest::newRow("first character of text") << t << 0 << "";
        QTest::newRow("inside first word") << t << 1 << "see";
        QTest::newRow("first character after blank") << t << 4 << "";
        QTest::newRow("inside link") << t << 5 << "www.example.org";
        QTest::newRow("last character of link") << t << 18 << "www.example.org";
        QTest::newRow("blank after word") << t << 19 << "www.example.org";
        QTest::newRow("last word of line") << t << 22 << "now";
        QTest::newRow("CR beyond line end") << t << 23 << "";
        QTest::newRow("LF") << t << 24 << "";
        QTest::newRow("first character of second line") << t << 25 << "next";
        QTest::newRow("inside second line word") << t << 27 << "next";
        QTest::newRow("blank after second line word") << t << 29 << "next";
        QTest::newRow("word after blank, first character") << t << 30 << "";
        QTest::newRow("end of text") << t << 34 << "line";
        QTest::newRow("past end") << t << 99 << "line";
        QTest::newRow("negative") << t << -5 << "";
        QTest::newRow("mail address") << "mail a@b.c" << 7 << "a@b.c";
        QTest::newRow("empty text") << "" << 0 << "";
    }
    void wordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, word);
        QCOMPARE(HyperlinkScanner::wordAt(TextSource(text), pos), word);
        QTextDocument doc;
        doc.setPlainText(TextPositions::toDocumentText(text));
        QCOMPARE(HyperlinkScanner::wordAt(TextSource(&doc), pos), word);
    }

    void wordAcrossStretches()
    {
        // Longer than one stretch of a plain string: the scan must fetch the neighbours.
        const QString word(5000, u'y');
        const QString text = "a " + word + " www.b.c";
        QCOMPARE(HyperlinkScanner::wordAt(TextSource(text), 2 + 2500), word);
        QCOMPARE(HyperlinkScanner::wordAt(TextSource(text), text.size() - 2), QStringLiteral("www.b.c"));
        const QString typed = "x " + QString(4000, u'z') + "@q ";
        QCOMPARE(show(HyperlinkScanner::finishedWord(TextSource(typed), typed.size(), 32)),
                 QStringLiteral("2:4002"));
    }

    void addressToOpen_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("address");
        QTest::newRow("www gets http") << "www.example.org" << "http://www.example.org";
        QTest::newRow("http as it stands") << "http://example.org/a?b" << "http://example.org/a?b";
        QTest::newRow("mailto once") << "mailto:a@b.c" << "mailto:a@b.c";
        QTest::newRow("at word") << "a@b.c" << "mailto:a@b.c";
        QTest::newRow("case-sensitive") << "Http://x" << "";
        QTest::newRow("capital www") << "WWW.x.org" << "";
        QTest::newRow("other scheme") << "ftp://x.org" << "";
        QTest::newRow("file path") << "/etc/passwd" << "";
        QTest::newRow("plain") << "plain" << "";
        QTest::newRow("empty") << "" << "";
    }
    void addressToOpen()
    {
        QFETCH(QString, word);
        QFETCH(QString, address);
        QCOMPARE(HyperlinkScanner::addressToOpen(word), address);
        QCOMPARE(HyperlinkScanner::looksLikeLink(word), !address.isEmpty());
    }

    void highlightLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("start of text, not past blank") << "www.a.org and more" << "www." << "0:9";
        QTest::newRow("up to CR") << "see www.a.org\r\nnext" << "www." << "4:9";
        QTest::newRow("last line") << "see www.a.org" << "www." << "4:9";
        QTest::newRow("not inside a word") << "xwww.a.org" << "www." << "";
        QTest::newRow("case-sensitive") << "WWW.A.ORG" << "www." << "";
        QTest::newRow("second line") << "a\r\nhttp://x y" << "http:" << "3:8";
        QTest::newRow("two") << "two www.a www.b" << "www." << "4:5 10:5";
        QTest::newRow("mailto") << "to mailto:a@b.c." << "mailto:" << "3:13";
        QTest::newRow("empty text") << "" << "www." << "";
    }
    void highlightLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(QString, ranges);
        QCOMPARE(show(HyperlinkScanner::highlightLinks(text, prefix)), ranges);
    }

    void formatMailAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("simple") << "mail me@example.com now" << "5:14";
        QTest::newRow("second full stop cuts") << "a@b.co.uk" << "0:6";
        QTest::newRow("angle brackets left out") << "write to <john@x.com> please" << "10:10";
        QTest::newRow("full stop before at") << "john.smith@x.org" << "0:16";
        QTest::newRow("two at signs once") << "a@b@c.d" << "0:7";
        QTest::newRow("digit ends after full stop") << "x a@b.c0m" << "2:5";
        QTest::newRow("none") << "no at here" << "";
        QTest::newRow("at after blank") << "x @y.z" << "2:4";
        QTest::newRow("no full stop stops at blank") << "a@b more" << "0:3";
        QTest::newRow("own line") << "line\r\nme@x.y\r\nz" << "6:6";
        QTest::newRow("full stop right before at") << "x.@y.z" << "0:6";
        QTest::newRow("inner bracket") << "a<b@c.d" << "";
        QTest::newRow("two addresses") << "a@b.c, d@e.f" << "0:5 7:5";
    }
    void formatMailAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, ranges);
        QCOMPARE(show(HyperlinkScanner::formatMailAddress(text)), ranges);
    }

    void creationLinks()
    {
        QCOMPARE(show(HyperlinkScanner::creationLinks(u"me@x.org www.y.z http://q mailto:r")),
                 QStringLiteral("0:8 9:7 17:8 26:8"));
    }
};

QTEST_GUILESS_MAIN(TestHyperlinkScanner)
#include "tst_hyperlinkscanner.moc"
