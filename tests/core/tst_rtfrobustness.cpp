// Damaged, random and hostile RTF loads without crashing or hanging, keeping what it can.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

namespace {

QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    return doc.toPlainText();
}

// Memory held by the images the document shows.
qint64 imageBytes(const QTextDocument &doc)
{
    QSet<QString> names;
    for (const QTextFormat &f : doc.allFormats())
        if (f.isImageFormat())
            names.insert(f.toImageFormat().name());
    QSet<qint64> seen; // images shared between names count once
    qint64 bytes = 0;
    for (const QString &name : names) {
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        if (!seen.contains(img.cacheKey())) {
            seen.insert(img.cacheKey());
            bytes += img.sizeInBytes();
        }
    }
    return bytes;
}

QList<QByteArray> fixtures()
{
    QList<QByteArray> all;
    const QDir dir(QStringLiteral(CORVINA_TEST_DATA "/rtf"));
    for (const QString &name : dir.entryList({"*.rtf"})) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            all << f.readAll();
    }
    return all;
}

} // namespace

class TestRtfRobustness : public QObject {
    Q_OBJECT
private slots:
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("kept"); // text that must survive
        // Groups past the nesting cap are read as if at the cap: nothing in them is lost.
        for (int depth : {1000, 10000, 50000})
            QTest::addRow("%d nested groups", depth) << "{\\rtf1 before" + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + "after}" << "beforedeepafter";
        QTest::newRow("deep groups with words") << "{\\rtf1 before" + QByteArray("{\\i ").repeated(1000) + "deep" + QByteArray(1000, '}') + "after}" << "beforedeepafter";
        QTest::newRow("deep picture and field") << "{\\rtf1 " + QByteArray(1000, '{') + "{\\pict\\wmetafile8 00}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}" + QByteArray(1000, '}') + "after}" << "linkafter";
        QTest::newRow("nested groups, unclosed") << "{\\rtf1 before" + QByteArray(100000, '{') + "x" << "beforex";
        QTest::newRow("nested ignorable groups") << "{\\rtf1 before" + QByteArray("{\\*\\x").repeated(20000) + QByteArray(20000, '}') + "after}" << "beforeafter";
        QTest::newRow("only closing braces") << "{\\rtf1 before" + QByteArray(100000, '}') << "before";
        QTest::newRow("huge bin") << QByteArray("{\\rtf1 before\\bin2147483647 x}") << "before";
        QTest::newRow("negative bin") << QByteArray("{\\rtf1 before\\bin-5 after}") << "beforeafter";
        QTest::newRow("huge numbers") << QByteArray("{\\rtf1 \\fs99999999999999999999\\li-99999999999999\\up999999999{\\uc99999999\\u99999999999 }\\f-2147483648 before\\ls2147483647\\ilvl-7 x\\par after}") << "after";
        QTest::newRow("long word") << "{\\rtf1 before\\" + QByteArray(100000, 'a') + "1 after}" << "beforeafter";
        QTest::newRow("long number") << "{\\rtf1 before\\b" + QByteArray(100000, '9') + " after}" << "beforeafter";
        QTest::newRow("bad hex everywhere") << "{\\rtf1 before" + QByteArray("\\'zz\\'q").repeated(10000) + "\\'" << "before";
        QTest::newRow("bad pict hex") << QByteArray("{\\rtf1 before{\\pict\\pngblip zzzz 89504e47 xy 0}after}") << "before";
        QTest::newRow("huge pict size") << QByteArray("{\\rtf1 before{\\pict\\wmetafile8\\picw2147483647\\pich2147483647\\picwgoal2147483647\\pichgoal2147483647\\picscalex99999 00}after}") << "after";
        QTest::newRow("fonttbl and colortbl junk") << QByteArray("{\\rtf1{\\fonttbl{\\f{\\f{\\f;;;}}}}{\\colortbl\\red999;;\\blue-5;;}\\f\\cf99999\\cf-1\\highlight-3 x after}") << "after";
        QTest::newRow("list tables junk") << QByteArray("{\\rtf1{\\*\\listtable\\levelnfc5{\\list\\listid}{\\listlevel}}{\\*\\listoverridetable\\ls\\listid{\\listoverride\\ls-1}}\\ls1\\ilvl99 after}") << "after";
        QTest::newRow("fields nested in instructions") << "{\\rtf1 " + QByteArray("{\\field{\\*\\fldinst ").repeated(5000) + QByteArray(10000, '}') + "after}" << "after";
        QTest::newRow("many uc skips across groups") << "{\\rtf1\\uc5 " + QByteArray("\\u1{}").repeated(10000) + "after}" << "after";
        QTest::newRow("backslash at end") << QByteArray("{\\rtf1 before\\") << "before";
        QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 be\0fore}", 15) << "before";
        // Tables: words out of place, sizes out of bounds, nesting past any sense.
        QTest::newRow("cell without trowd") << QByteArray("{\\rtf1 before\\cell\\cell\\nestcell x\\cell\\row after}") << "after";
        QTest::newRow("row without cells") << QByteArray("{\\rtf1 before\\row\\trowd\\row\\nestrow\\intbl\\row after}") << "after";
        QTest::newRow("10000 cellx") << "{\\rtf1\\trowd" + QByteArray("\\clmrg\\clvmrg\\cellx7").repeated(10000) + "\\intbl a\\cell b\\cell\\row\\pard after}" << "after";
        QTest::newRow("10000 cells in a row") << "{\\rtf1\\trowd\\cellx100\\intbl " + QByteArray("x\\cell ").repeated(10000) + "\\row\\pard after}" << "after";
        QTest::newRow("cellx backwards") << QByteArray("{\\rtf1\\trowd\\cellx-5000\\cellx-6000\\cellx0\\cellx2147483647\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row\\pard after}") << "after";
        QTest::newRow("deep itap") << "{\\rtf1 " + QByteArray("\\intbl\\itap2147483647 deep\\nestcell\\nestrow ").repeated(100) + "\\pard after}" << "after";
        {
            QByteArray climb;
            for (int n = 1; n <= 300; ++n)
                climb += "\\pard\\intbl\\itap" + QByteArray::number(n) + " d\\nestcell ";
            QTest::newRow("itap climbing") << "{\\rtf1 " + climb + "\\pard after}" << "after";
        }
        QTest::newRow("tables in nested groups") << "{\\rtf1 " + QByteArray("{\\trowd\\cellx10\\intbl x\\cell").repeated(1000) + QByteArray(1000, '}') + "\\pard after}" << "after";
        QTest::newRow("nesttableprops junk") << QByteArray("{\\rtf1{\\*\\nesttableprops\\trowd\\cellx5\\nestrow\\row\\cell{\\*\\nesttableprops}}\\pard after}") << "after";
        QTest::newRow("vertical merge without a first") << QByteArray("{\\rtf1\\trowd\\clvmrg\\cellx100\\clvmrg\\clmrg\\cellx200\\intbl a\\cell b\\cell\\row\\trowd\\clmrg\\clvmrg\\cellx200\\intbl c\\cell\\row\\pard after}") << "after";
        QTest::newRow("shape without pict") << QByteArray("{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv junk}}{\\sv}{\\sn}}}after}") << "after";
    }
    void hostile()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, kept);
        const QString text = readText(rtf);
        QVERIFY2(text.contains(kept), qPrintable(text.left(200)));
    }

    // Files that once crashed, hung or overflowed the reader (fuzzer finds among them). Each
    // reads, and what was read writes and reads back with the same text.
    void regressionFiles_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(CORVINA_TEST_DATA "/rtf/hostile"));
        const QStringList names = dir.entryList({"*.rtf"}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void regressionFiles()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        RtfReader::read(f.readAll(), &doc);
        QTextDocument again;
        QVERIFY(RtfReader::read(RtfWriter::write(&doc), &again));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    // Placeholders are drawn to size from one tiny image: 50 empty 4000-pixel pictures once
    // took 3 GB to read and write.
    void placeholdersCostNothing()
    {
        QFile f(QStringLiteral(CORVINA_TEST_DATA "/rtf/hostile/pict-placeholders.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        QCOMPARE(doc.characterCount() - 1, 50);
        QCOMPARE(imageBytes(doc), qint64(4)); // one pixel, shared
        QVERIFY(RtfWriter::write(&doc).size() <= rtf.size() + 1024);
    }

    // Decoding costs pixels in proportion to the bytes of the pictures, beyond a first
    // allowance; what goes past is kept as a placeholder.
    void decodingBudget()
    {
        QImage img(1000, 1000, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 60; ++i) // bytes after the end of a PNG make another picture of it
            rtf += "{\\pict\\pngblip " + (png + QByteArray::number(i)).toHex() + "}";
        rtf += "}";
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        QCOMPARE(doc.characterCount() - 1, 60);
        const qint64 bytes = imageBytes(doc);
        QVERIFY2(bytes <= 64 * 1024 * 1024 + 256 * rtf.size(), qPrintable(QString::number(bytes)));
    }

    // The reader starts at the first brace; the bytes before it must not outlive the parse.
    void leadingBytes_data()
    {
        QTest::addColumn<QByteArray>("lead");
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("blanks") << QByteArray(" \t  ");
        QTest::newRow("newline") << QByteArray("\r\n");
        QTest::newRow("BOM and blank line") << QByteArray("\xEF\xBB\xBF\n\n ");
    }
    void leadingBytes()
    {
        QFETCH(QByteArray, lead);
        // Over 200 KB, so the freed copy would be given back to the system at once.
        const QByteArray body = "{\\rtf1 first" + QByteArray("\\par words words words").repeated(12000) + "\\par last}";
        QVERIFY(body.size() > 200 * 1024);
        const QString text = readText(lead + body);
        QVERIFY(text.startsWith("first"));
        QVERIFY(text.endsWith("last"));
    }

    // Every prefix of a real file reads, and keeps the text before the cut.
    void truncated()
    {
        const QList<QByteArray> files = fixtures();
        QVERIFY(files.size() >= 3);
        for (const QByteArray &file : files) {
            for (qsizetype cut = 0; cut < file.size(); cut += 37) {
                QTextDocument doc;
                RtfReader::read(file.left(cut), &doc);
            }
            // Cut right after the first paragraph's text: that text is kept.
            const qsizetype at = file.indexOf("Census heading one");
            QVERIFY(at > 0);
            QVERIFY(readText(file.left(at + 18)).contains("Census heading one"));
        }
    }

    void randomBytes()
    {
        QRandomGenerator rng(20240601);
        const QByteArray alphabet = "{}\\\\\\'*0123456789abcdefuvbinpardlsfchrtx- \r\n\t;\"";
        for (int round = 0; round < 300; ++round) {
            QByteArray junk = "{\\rtf1 ";
            const int len = rng.bounded(1, 4000);
            for (int i = 0; i < len; ++i)
                junk += rng.bounded(4) == 0 ? char(rng.bounded(256)) : alphabet[rng.bounded(int(alphabet.size()))];
            QTextDocument doc;
            RtfReader::read(junk, &doc);
            // Whatever was read writes and reads again.
            QTextDocument again;
            QVERIFY(RtfReader::read(RtfWriter::write(&doc), &again));
            QCOMPARE(again.toPlainText(), doc.toPlainText());
        }
    }

    void mutatedFixtures()
    {
        QRandomGenerator rng(7);
        for (const QByteArray &file : fixtures()) {
            for (int round = 0; round < 60; ++round) {
                QByteArray m = file;
                const int edits = rng.bounded(1, 20);
                for (int e = 0; e < edits; ++e) {
                    const int pos = rng.bounded(int(m.size()));
                    switch (rng.bounded(3)) {
                    case 0: m[pos] = char(rng.bounded(256)); break;
                    case 1: m.remove(pos, rng.bounded(1, 50)); break;
                    default: m.insert(pos, m.mid(rng.bounded(int(m.size())), rng.bounded(1, 200))); break;
                    }
                }
                QTextDocument doc;
                RtfReader::read(m, &doc);
            }
        }
    }
};

QTEST_MAIN(TestRtfRobustness)
#include "tst_rtfrobustness.moc"
