#include "core/TextPositions.h"
#include "core/TextSource.h"

#include <QTest>
#include <QTextDocument>

class TestTextSource : public QObject {
    Q_OBJECT
private slots:
    // Every position read piecewise matches the control's whole text.
    void matchesWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("lines") << "abcd\r\nefgh\r\nij";
        QTest::newRow("empty lines") << "\r\n\r\nx\r\n";
        QTest::newRow("soft break") << "one\vtwo\r\nthree";
        QTest::newRow("long line") << QString(10000, u'q') + "\r\nz";
    }
    void matchesWholeText()
    {
        QFETCH(QString, text);
        QTextDocument doc;
        doc.setPlainText(TextPositions::toDocumentText(text));
        const QString whole = TextPositions::externalText(&doc);
        QCOMPARE(whole, text);
        for (const TextSource &src : {TextSource(&doc), TextSource(whole)}) {
            QCOMPARE(src.length(), whole.size());
            for (qsizetype pos = 0; pos < whole.size(); ++pos) {
                const TextSource::Stretch s = src.stretchAt(pos);
                QVERIFY(pos >= s.start && pos < s.start + s.text.size());
                QCOMPARE(s.text, whole.mid(s.start, s.text.size()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTextSource)
#include "tst_textsource.moc"
