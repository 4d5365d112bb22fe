#include "core/SentenceRanges.h"

#include <QTest>

class TestSentenceRanges : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("sentences");
        QTest::newRow("stops") << "One. Two! Three? four" << 0 << -1 << QStringList{"One.", "Two!", "Three?", "four"};
        QTest::newRow("no blank after") << "v1.2 is out.  Yes" << 0 << -1 << QStringList{"v1.2 is out.", "Yes"};
        QTest::newRow("closers") << "He said \"go.\" Then (we went.) ok" << 0 << -1
                                 << QStringList{"He said \"go.\"", "Then (we went.)", "ok"};
        QTest::newRow("lines") << "Title\n\n  body line\nlast..." << 0 << -1 << QStringList{"Title", "body line", "last..."};
        QTest::newRow("no words") << "... !\n-- " << 0 << -1 << QStringList{};
        QTest::newRow("part") << "Skip this. Read that. Not this." << 11 << 21 << QStringList{"Read that."};
        QTest::newRow("mid word") << "Hello world. Bye" << 3 << -1 << QStringList{"lo world.", "Bye"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, sentences);
        QStringList got;
        for (const auto &r : SentenceRanges::split(text, from, to < 0 ? int(text.size()) : to))
            got << text.mid(r.start, r.length);
        QCOMPARE(got, sentences);
    }
};

QTEST_MAIN(TestSentenceRanges)
#include "tst_sentenceranges.moc"
