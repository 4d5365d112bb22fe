#include "core/TextPositions.h"

#include <QTest>
#include <QTextDocument>

class TestTextPositions : public QObject {
    Q_OBJECT
private slots:
    void mapping_data()
    {
        QTest::addColumn<QString>("text");   // external text, CR LF breaks
        QTest::addColumn<int>("ext");
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("back");       // ext position after mapping back
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("start") << "abcd\r\nefgh" << 0 << 0 << 0;
        QTest::newRow("before CR") << "abcd\r\nefgh" << 4 << 4 << 4;
        QTest::newRow("between CR and LF") << "abcd\r\nefgh" << 5 << 4 << 4;
        QTest::newRow("line two start") << "abcd\r\nefgh" << 6 << 5 << 6;
        QTest::newRow("status example") << "abcd\r\nefgh" << 9 << 8 << 9;
        QTest::newRow("end") << "abcd\r\nefgh" << 10 << 9 << 10;
        QTest::newRow("past end clamps") << "abcd\r\nefgh" << 99 << 9 << 10;
        QTest::newRow("empty lines") << "\r\n\r\n\r\n" << 4 << 2 << 4;
        QTest::newRow("third of empty lines") << "\r\n\r\n\r\nx" << 7 << 4 << 7;
        QTest::newRow("negative") << "ab" << -3 << 0 << 0;
    }
    void mapping()
    {
        QFETCH(QString, text);
        QFETCH(int, ext);
        QFETCH(int, doc);
        QFETCH(int, back);
        QTextDocument d;
        d.setPlainText(TextPositions::toDocumentText(text));
        QCOMPARE(TextPositions::externalText(&d), text);
        QCOMPARE(TextPositions::externalLength(&d), text.size());
        QCOMPARE(TextPositions::toDocument(&d, ext), doc);
        QCOMPARE(TextPositions::toExternal(&d, doc), back);
    }

    void lineEndsNormalise_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("lf") << "a\nb" << "a\r\nb";
        QTest::newRow("cr") << "a\rb" << "a\r\nb";
        QTest::newRow("crlf") << "a\r\nb" << "a\r\nb";
        QTest::newRow("lf cr is two breaks") << "a\n\rb" << "a\r\n\r\nb";
        QTest::newRow("soft break") << "a\vb" << "a\vb";
    }
    void lineEndsNormalise()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QTextDocument d;
        d.setPlainText(TextPositions::toDocumentText(in));
        QCOMPARE(TextPositions::externalText(&d), out);
    }

    void everyPositionRoundTrips()
    {
        const QString text = "one\r\n\r\ntwo three\r\nfour\r\n";
        QTextDocument d;
        d.setPlainText(TextPositions::toDocumentText(text));
        for (int p = 0; p < d.characterCount(); ++p) {
            const int e = TextPositions::toExternal(&d, p);
            QCOMPARE(TextPositions::toDocument(&d, e), p);
        }
    }
};

QTEST_MAIN(TestTextPositions)
#include "tst_textpositions.moc"
