// The rich-text control's LoadFile/SaveFile: RTF (type 0), plain text (type 1) and text read
// through type 0.
#include "core/TextFormats.h"
#include "document/RichTextBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

namespace {

// The file is closed when f goes out of scope, so the bytes are on disk before the caller loads
// them. A failed open records the failure and returns from this helper only, and the calling test
// goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An output file that cannot be opened reads as an empty array, so it fails the comparison with
// any non-empty expected text.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRtfFiles : public QObject {
    Q_OBJECT
private slots:
    // Every case is added twice, once for each load type, and the suffix keeps the row names
    // unique. The ternary treats a type of 0 as RTF. Expected texts use CR LF because Text()
    // reports each line break that way, whatever the file used.
    void plainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        for (int type : {int(RichTextBox::RtfType), int(RichTextBox::TextType)}) {
            const QByteArray t = type ? " (text)" : " (rtf)";
            // The BOM does not reach the text, and the LF between the two lines comes back as CR
            // LF.
            QTest::newRow("utf-8 with BOM" + t) << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\n\xCE\xBA") << type << QString("café\r\nκ");
            QTest::newRow("utf-8 without BOM" + t) << QByteArray("caf\xC3\xA9") << type << QString("café");
            // These bytes are not valid UTF-8, so they are decoded as Windows-1252, which gives
            // the accented letter, the euro sign and the curly quotes.
            QTest::newRow("not utf-8: Windows-1252" + t) << QByteArray("caf\xE9 \x80 \x93q\x94") << type << QString("café € “q”");
            QTest::newRow("LF" + t) << QByteArray("a\nb") << type << QString("a\r\nb");
            QTest::newRow("CR LF" + t) << QByteArray("a\r\nb") << type << QString("a\r\nb");
            // A lone CR counts as a full line break, including the trailing one, so two CRs give
            // two CR LF pairs.
            QTest::newRow("lone CR" + t) << QByteArray("a\rb\r") << type << QString("a\r\nb\r\n");
            // With type 0, content that begins with {\rtf1 is parsed as RTF and only "x" remains.
            // With type 1 the braces and control word stay as literal text.
            QTest::newRow("RTF read as text with type 1" + t) << QByteArray("{\\rtf1 x}") << type
                                                              << (type ? QString("{\\rtf1 x}") : QString("x"));
        }
    }
    void plainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
        writeFile(in, bytes);
        RichTextBox box;
        // LoadFile and SaveFile report success as a bool, which QVERIFY needs to be true.
        QVERIFY(box.LoadFile(in, type));
        QCOMPARE(box.Text(), text);
        // Plain text of no file of its own is written as UTF-8 (no BOM), line breaks as LF.
        QVERIFY(box.SaveFile(out, RichTextBox::TextType));
        // The expected file bytes are the loaded text with CR LF turned to LF and encoded as
        // UTF-8. QString(text) copies the text because replace works in place.
        QCOMPARE(readFile(out), QString(text).replace("\r\n", "\n").toUtf8());
    }

    // Formats set on several ranges are saved as RTF by default and checked again in a second
    // control. Offsets count CR LF as two characters: "bold" starts at 17 = 5 ("Title") + 2 (CR
    // LF) + 10 ("Body with "), and "raised" starts at 26.
    void rtfSurvivesSaveAndLoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rtf");
        RichTextBox box;
        box.setText("Title\r\nBody with bold and raised text\r\nItem");
        box.setSelStart(0);
        box.setSelLength(5);
        box.setSelBold(true);
        box.setSelAlignment(RichTextBox::AlignCenter);
        box.setSelStart(17);
        box.setSelLength(4);
        box.setSelColor(QColor(0xC0, 0, 0));
        box.setSelStart(26);
        box.setSelLength(6);
        // The character offset applies to "raised" only. The indent is a paragraph property and so
        // covers the whole second line.
        box.setSelCharOffset(55);
        box.setSelIndent(725);
        // The last character lies in "Item", so the bullet applies to the last paragraph alone.
        box.setSelStart(box.Text().size() - 1);
        box.setSelBullet(true);
        QVERIFY(box.SaveFile(path));
        QVERIFY(readFile(path).startsWith("{\\rtf1"));

        RichTextBox other;
        int changes = 0;
        connect(&other, &RichTextBox::Change, this, [&] { ++changes; });
        QVERIFY(other.LoadFile(path));
        // A whole file loaded at once emits Change exactly once.
        QCOMPARE(changes, 1);
        QCOMPARE(other.Text(), box.Text());
        other.setSelStart(0);
        other.setSelLength(5);
        // The getters return std::optional, so each check needs an engaged value equal to the one
        // that was set.
        QCOMPARE(other.SelBold(), std::optional<bool>(true));
        QCOMPARE(other.SelAlignment(), std::optional<int>(RichTextBox::AlignCenter));
        other.setSelStart(17);
        other.setSelLength(4);
        QCOMPARE(other.SelColor(), std::optional<QColor>(QColor(0xC0, 0, 0)));
        other.setSelStart(26);
        other.setSelLength(6);
        QCOMPARE(other.SelCharOffset(), std::optional<int>(55));
        QCOMPARE(other.SelIndent(), std::optional<int>(725));
        other.setSelStart(other.Text().size() - 1);
        QCOMPARE(other.SelBullet(), std::optional<bool>(true));
        other.setSelStart(0);
        // The first paragraph reports false, which shows the bullet stayed on the last paragraph.
        QCOMPARE(other.SelBullet(), std::optional<bool>(false));
    }

    void fixtureOpensThroughTheControl()
    {
        RichTextBox box;
        QVERIFY(box.LoadFile(QStringLiteral(CORVINA_TEST_DATA "/rtf/libreoffice-from-fodt.rtf")));
        QVERIFY(box.Text().startsWith("Census heading one\r\nPlain, bold"));
        // 27 = 18 ("Census heading one") + 2 (CR LF) + 7 ("Plain, "). SelBold then reads the found
        // word, so the check relies on Find leaving the match selected.
        QCOMPARE(box.Find("bold", 0), 27);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
    }
};

QTEST_MAIN(TestRtfFiles)
#include "tst_rtffiles.moc"
