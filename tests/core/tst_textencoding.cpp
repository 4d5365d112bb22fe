// Plain-text files keep their encoding, byte-order mark and line breaks: fixtures are made by
// iconv from UTF-8 sources written here, and what we write is read back by iconv.
#include "core/DocumentIO.h"
#include "core/TextEncoding.h"
#include "core/TextPositions.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Kind = TextEncoding::Kind;
using LineBreak = FileFormat::LineBreak;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// iconv's conversion of `bytes`; a failed conversion gives "<iconv failed>".
QByteArray iconv(const QByteArray &bytes, const QString &from, const QString &to)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {"-f", from, "-t", to});
    if (!p.waitForStarted())
        return "<iconv failed>";
    p.write(bytes);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "<iconv failed>";
    return p.readAllStandardOutput();
}

struct Encoding {
    const char *row;
    Kind kind;
    bool bom;
    const char *iconvName;
    const char *mark;
};
const Encoding Encodings[] = {
    {"UTF-8", Kind::Utf8, false, "UTF-8", ""},
    {"UTF-8 with BOM", Kind::Utf8, true, "UTF-8", "\xEF\xBB\xBF"},
    {"UTF-16 LE", Kind::Utf16Le, true, "UTF-16LE", "\xFF\xFE"},
    {"UTF-16 BE", Kind::Utf16Be, true, "UTF-16BE", "\xFE\xFF"},
    {"Windows-1252", Kind::Windows1252, false, "WINDOWS-1252", ""},
};

struct Break {
    const char *row;
    LineBreak kind;
    const char *text;
};
const Break Breaks[] = {{"LF", LineBreak::Lf, "\n"}, {"CR LF", LineBreak::CrLf, "\r\n"}, {"CR", LineBreak::Cr, "\r"}};

// Lines every encoding holds, and more for the Unicode ones.
QStringList sampleLines(Kind kind)
{
    QStringList lines = {QString::fromUtf8("Caf\u00e9 na\u00efve \u201cquoted\u201d \u20ac5 \u2013 \u0160\u017e\u0178"),
                         "", "tab\there", QString::fromUtf8("\u00bd \u00a0nbsp \u00ff")};
    if (kind != Kind::Windows1252)
        lines << QString::fromUtf8("\u03a9 \u4e2d \U0001F600 \ufeffinner mark");
    return lines;
}

} // namespace

class TestTextEncoding : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("iconv").isEmpty())
            QSKIP("iconv is not installed (Debian package libc-bin)");
    }

    // Encodings x byte-order mark x line breaks: read, the form found, written back unchanged
    // byte for byte; an edit is written in the same form.
    void roundTrip_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<bool>("lastBreak");
        for (int e = 0; e < int(std::size(Encodings)); ++e)
            for (int b = 0; b < int(std::size(Breaks)); ++b)
                for (bool last : {true, false})
                    QTest::addRow("%s, %s%s", Encodings[e].row, Breaks[b].row, last ? "" : ", no last break")
                        << e << b << last;
    }
    void roundTrip()
    {
        QFETCH(int, encoding);
        QFETCH(int, lineBreak);
        QFETCH(bool, lastBreak);
        const Encoding &enc = Encodings[encoding];
        const Break &brk = Breaks[lineBreak];
        const QStringList lines = sampleLines(enc.kind);
        const QString source = lines.join(brk.text) + (lastBreak ? brk.text : "");
        const QByteArray bytes = QByteArray(enc.mark) + iconv(source.toUtf8(), "UTF-8", enc.iconvName);
        const QString path = dir.filePath("in.txt"), out = dir.filePath("out.txt");
        QVERIFY(writeFile(path, bytes));

        QTextDocument doc;
        FileFormat format;
        QVERIFY(DocumentIO::load(path, FileFormat::Type::Rtf, &doc, &format).ok);
        QCOMPARE(format.type, FileFormat::Type::PlainText);
        QCOMPARE(format.encoding, enc.kind);
        QCOMPARE(format.byteOrderMark, enc.bom);
        QCOMPARE(format.lineBreak, brk.kind);
        QCOMPARE(format.description(), QString(enc.row) + ", " + brk.row);
        QCOMPARE(TextPositions::externalText(&doc), lines.join("\r\n") + (lastBreak ? "\r\n" : ""));

        QVERIFY(DocumentIO::save(out, format, &doc).ok);
        QCOMPARE(readFile(out), bytes);

        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        c.insertText(QString::fromUtf8("\nadded \u00e0 \u2022"));
        QVERIFY(DocumentIO::save(out, format, &doc).ok);
        const QByteArray saved = readFile(out);
        QVERIFY(saved.startsWith(enc.mark));
        QString expected = lines.join("\r\n") + (lastBreak ? "\r\n" : "") + QString::fromUtf8("\r\nadded \u00e0 \u2022");
        expected.replace("\r\n", brk.text);
        QCOMPARE(QString::fromUtf8(iconv(saved.mid(qstrlen(enc.mark)), enc.iconvName, "UTF-8")), expected);
    }

    // Every byte of the code page survives, the five it leaves undefined included.
    void everyWindows1252Byte()
    {
        QByteArray bytes;
        for (int b = 1; b < 256; ++b) {
            if (b == '\n' || b == '\r')
                continue;
            bytes += char(b);
            if (b % 16 == 0)
                bytes += "\r\n";
        }
        const QString path = dir.filePath("all.txt"), out = dir.filePath("all-out.txt");
        QVERIFY(writeFile(path, bytes));
        QTextDocument doc;
        FileFormat format;
        QVERIFY(DocumentIO::load(path, FileFormat::Type::Rtf, &doc, &format).ok);
        QCOMPARE(format.encoding, Kind::Windows1252);
        QCOMPARE(format.lineBreak, LineBreak::CrLf);
        QVERIFY(DocumentIO::save(out, format, &doc).ok);
        QCOMPARE(readFile(out), bytes);
    }

    // A file its byte-order mark does not describe (UTF-16 of odd length, UTF-8 mark before
    // bytes that are not UTF-8) is read in a way that keeps every byte, and a lone surrogate
    // stays in UTF-16: open and save give the file back byte for byte; UTF-16 of odd length
    // shows its text and keeps the odd byte for saving.
    void undecodableKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::newRow("UTF-16 LE, odd length") << QByteArray("\xFF\xFEh\0i\0\n\0!", 9) << int(Kind::Utf16Le);
        QTest::newRow("UTF-16 BE, odd length") << QByteArray("\xFE\xFF\0h\0i\0\n\0", 9) << int(Kind::Utf16Be);
        QTest::newRow("UTF-16 LE, mark and one byte") << QByteArray("\xFF\xFE\x41", 3) << int(Kind::Utf16Le);
        QTest::newRow("UTF-16 LE, odd length, CR") << QByteArray("\xFF\xFE" "a\0\r\0b\0\r\0\xE9", 11)
                                                   << int(Kind::Utf16Le);
        // Read byte by byte, CR LF would be written back as two breaks alike.
        QTest::newRow("UTF-16 LE, odd length, CR LF") << QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\xE9", 11)
                                                      << int(Kind::Utf16Le);
        QTest::newRow("UTF-16 BE, odd length, CR LF") << QByteArray("\xFE\xFF\0a\0\r\0\n\0", 9)
                                                      << int(Kind::Utf16Be);
        QTest::newRow("UTF-16 LE, lone high surrogate") << QByteArray("\xFF\xFE" "a\0\x00\xD8\n\0b\0", 10)
                                                        << int(Kind::Utf16Le);
        QTest::newRow("UTF-16 BE, lone low surrogate") << QByteArray("\xFE\xFF\0a\xDC\x00\0\r\0\n\0b", 12)
                                                       << int(Kind::Utf16Be);
        QTest::newRow("UTF-16 LE, surrogates reversed") << QByteArray("\xFF\xFE\x00\xDE\x3D\xD8\n\0", 8)
                                                        << int(Kind::Utf16Le);
        QTest::newRow("UTF-8 mark, not UTF-8") << QByteArray("\xEF\xBB\xBF" "caf\xE9\r\n\x81\xC3\r\n")
                                               << int(Kind::Windows1252);
    }
    void undecodableKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        const QString path = dir.filePath("undecodable.txt"), out = dir.filePath("undecodable-out.txt");
        QVERIFY(writeFile(path, bytes));
        QTextDocument doc;
        FileFormat format;
        QVERIFY(DocumentIO::load(path, FileFormat::Type::Rtf, &doc, &format).ok);
        QCOMPARE(int(format.encoding), kind);
        QVERIFY(DocumentIO::save(out, format, &doc).ok);
        QCOMPARE(readFile(out).toHex(' '), bytes.toHex(' '));
    }

    // Mixed line breaks: the one used most is kept (the first one on a tie) and written for all.
    void mixedLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("mostly CR LF") << QByteArray("a\r\nb\nc\r\nd") << int(LineBreak::CrLf) << QByteArray("a\r\nb\r\nc\r\nd");
        QTest::newRow("mostly LF") << QByteArray("a\nb\r\nc\nd\n") << int(LineBreak::Lf) << QByteArray("a\nb\nc\nd\n");
        QTest::newRow("mostly CR") << QByteArray("a\rb\rc\n") << int(LineBreak::Cr) << QByteArray("a\rb\rc\r");
        QTest::newRow("tie, first wins") << QByteArray("a\nb\r\nc") << int(LineBreak::Lf) << QByteArray("a\nb\nc");
        QTest::newRow("none") << QByteArray("a") << int(LineBreak::Lf) << QByteArray("a");
    }
    void mixedLineBreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QByteArray, saved);
        QTextDocument doc;
        FileFormat format;
        QVERIFY(DocumentIO::decode(bytes, FileFormat::Type::Rtf, &doc, &format).ok);
        QCOMPARE(int(format.lineBreak), kind);
        QCOMPARE(DocumentIO::encode(&doc, format), saved);
    }

    void detection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << int(Kind::Utf8) << false << "plain";
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << int(Kind::Utf8) << false << QString::fromUtf8("caf\u00e9");
        QTest::newRow("UTF-8 mark, mark inside") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << int(Kind::Utf8) << true
                                                 << QString(QChar(0xFEFF)) + "x";
        QTest::newRow("UTF-8 mark, not UTF-8") << QByteArray("\xEF\xBB\xBF" "caf\xE9") << int(Kind::Windows1252)
                                               << false << QString::fromUtf8("\u00ef\u00bb\u00bfcaf\u00e9");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEh\0i\0", 6) << int(Kind::Utf16Le) << true << "hi";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0h\0i", 6) << int(Kind::Utf16Be) << true << "hi";
        QTest::newRow("UTF-16 LE, lone surrogate") << QByteArray("\xFF\xFE\x00\xD8x\0", 6) << int(Kind::Utf16Le) << true
                                                   << QString(QChar(0xD800)) + "x";
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << int(Kind::Windows1252) << false
                                      << QString::fromUtf8("caf\u00e9 \u20ac");
        QTest::newRow("cut UTF-8 sequence") << QByteArray("ab\xC3") << int(Kind::Windows1252) << false
                                            << QString::fromUtf8("ab\u00c3");
    }
    void detection()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(bool, bom);
        QFETCH(QString, text);
        const TextEncoding::Decoded d = TextEncoding::decode(bytes);
        QCOMPARE(int(d.kind), kind);
        QCOMPARE(d.bom, bom);
        QCOMPARE(d.text, text);
        // What was read is written back as it was.
        QCOMPARE(TextEncoding::encode(d.text, d.kind, d.bom).value_or("<cannot>"), bytes);
    }

    // A character the encoding cannot hold fails the save and leaves the old file whole.
    void unencodableWritesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("line");
        QTest::newRow("Greek in 1252") << int(Kind::Windows1252) << QString::fromUtf8("\u20ac fine\n\u00e9\nx \u03a9 y")
                                       << QString::fromUtf8("\u03a9") << 3;
        QTest::newRow("emoji in 1252") << int(Kind::Windows1252) << QString::fromUtf8("a\U0001F600")
                                       << QString::fromUtf8("\U0001F600") << 1;
        QTest::newRow("lone surrogate in UTF-8") << int(Kind::Utf8) << QString("a\nb") + QChar(0xD800)
                                                 << QString(QChar(0xD800)) << 2;
    }
    void unencodableWritesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(int, line);
        QTextDocument doc;
        QTextCursor(&doc).insertText(text);
        FileFormat format = FileFormat::plainText();
        format.encoding = Kind(kind);
        const auto bad = DocumentIO::firstUnencodable(&doc, format);
        QVERIFY(bad);
        QCOMPARE(bad->character, character);
        QCOMPARE(bad->line, line);
        const QString path = dir.filePath("kept.txt");
        QVERIFY(writeFile(path, "old text"));
        const DocumentIO::Result r = DocumentIO::save(path, format, &doc);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(character), qPrintable(r.error));
        QCOMPARE(readFile(path), QByteArray("old text"));
        format.encoding = Kind::Utf16Le;
        // UTF-16 holds every character, even a lone surrogate.
        QVERIFY(!DocumentIO::firstUnencodable(&doc, format));
        QVERIFY(!DocumentIO::firstUnencodable(&doc, FileFormat::rtf()));
    }

    // Labels as pages declare them.
    void labels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind");   // -1: not one the program writes
        QTest::newRow("utf-8") << "UTF-8" << int(Kind::Utf8);
        QTest::newRow("utf8 spaced") << " utf8 " << int(Kind::Utf8);
        QTest::newRow("windows-1252") << "Windows-1252" << int(Kind::Windows1252);
        QTest::newRow("latin-1 reads as 1252") << "ISO-8859-1" << int(Kind::Windows1252);
        QTest::newRow("ascii") << "us-ascii" << int(Kind::Windows1252);
        QTest::newRow("other") << "iso-8859-2" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void labels()
    {
        QFETCH(QString, label);
        QFETCH(int, kind);
        const auto k = TextEncoding::fromLabel(label);
        QCOMPARE(k ? int(*k) : -1, kind);
    }
};

QTEST_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
