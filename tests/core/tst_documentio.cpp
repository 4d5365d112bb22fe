#include "core/DocumentIO.h"
#include "core/TextPositions.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

// Large plain-text files go into the document in slices with progress in between; the document
// ends up as with one insertion and reports one change.
class TestDocumentIO : public QObject {
    Q_OBJECT
private slots:
    void largeTextLoadsInSlices()
    {
        // Longer than one slice, with every kind of line break, and a surrogate pair at each
        // point where a slice could end.
        QString text;
        while (text.size() < DocumentIO::SliceChars * 6 / 5)
            text += QStringLiteral("line one\r\nline two\nthree\rsoft\u000bbreak \U0001F600 end\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("big.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();

        QTextDocument doc;
        doc.documentLayout(); // as in the editor: changes are reported once there is a layout
        doc.setPlainText("old content");
        QSignalSpy changes(&doc, &QTextDocument::contentsChange);
        QList<int> progress;
        const DocumentIO::Result r =
            DocumentIO::load(path, DocumentIO::Type::PlainText, &doc, [&](int p) { progress.append(p); });
        QVERIFY(r.ok);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(doc.toRawText(), TextPositions::toDocumentText(text));
        QVERIFY(progress.size() > 10);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 100);

        progress.clear();
        const QString out = dir.filePath("out.txt");
        QVERIFY(DocumentIO::save(out, DocumentIO::Type::PlainText, &doc, [&](int p) { progress.append(p); }).ok);
        QVERIFY(progress.size() > 5);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 100);
        QFile back(out);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(back.readAll()), TextPositions::externalText(&doc));
    }

    void conversionInPlaceMatchesCopy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("breaks") << QStringLiteral("a\r\nb\nc\rd\r\r\ne\v");
        QTest::newRow("empty") << QString();
        QTest::newRow("trailing CR") << QStringLiteral("x\r");
    }
    void conversionInPlaceMatchesCopy()
    {
        QFETCH(QString, text);
        QString moved = text;
        moved.detach();
        QCOMPARE(TextPositions::toDocumentText(std::move(moved)), TextPositions::toDocumentText(text));
    }
};

QTEST_MAIN(TestDocumentIO)
#include "tst_documentio.moc"
