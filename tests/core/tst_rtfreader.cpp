// The RTF reader on small hand-written inputs: tokens, destinations, text encodings,
// character and paragraph properties, lists, fields and pictures.
#include "core/RtfReader.h"
#include "core/TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <memory>

using namespace TextFormats;

namespace {

QString textOf(const QTextDocument &doc)
{
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join('\n');
}

QTextDocument *load(QTextDocument *doc, const QByteArray &rtf)
{
    QString error;
    if (!RtfReader::read(rtf, doc, &error))
        qWarning() << "read failed:" << error;
    return doc;
}

// The attributes of the run holding `probe`.
QString attributesOf(const QTextDocument &doc, const QString &probe)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.text().contains(probe))
                continue;
            const QTextCharFormat f = frag.charFormat();
            QStringList a;
            if (!f.fontFamilies().toStringList().isEmpty())
                a << f.fontFamilies().toStringList().first();
            a << QString::number(f.fontPointSize()) + "pt";
            if (f.fontWeight() >= QFont::Bold) a << "b";
            if (f.fontItalic()) a << "i";
            if (f.fontUnderline()) a << "u";
            if (f.fontStrikeOut()) a << "s";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) a << "super";
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) a << "sub";
            if (charOffset(f)) a << QStringLiteral("off%1").arg(charOffset(f));
            if (f.hasProperty(QTextFormat::ForegroundBrush)) a << "fg" + f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush)) a << "bg" + f.background().color().name();
            if (f.isAnchor()) a << "href=" + f.anchorHref();
            return a.join(' ');
        }
    return QStringLiteral("<no run with %1>").arg(probe);
}

QString paragraphOf(const QTextDocument &doc, const QString &probe)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(probe))
            continue;
        const QTextBlockFormat bf = b.blockFormat();
        const Qt::Alignment al = bf.alignment();
        QString s = al & Qt::AlignHCenter ? "center" : al & Qt::AlignRight ? "right" : al & Qt::AlignJustify ? "justify" : "left";
        s += QStringLiteral(" li%1 ri%2 fi%3").arg(docToTwips(bf.leftMargin())).arg(docToTwips(bf.rightMargin())).arg(docToTwips(bf.textIndent()));
        if (QTextList *l = b.textList())
            s += QStringLiteral(" list%1/%2").arg(int(l->format().style())).arg(l->format().indent());
        return s;
    }
    return QStringLiteral("<no paragraph with %1>").arg(probe);
}

QByteArray pngHex(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png.toHex();
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void detection()
    {
        QVERIFY(RtfReader::looksLikeRtf("{\\rtf1 x}"));
        QVERIFY(!RtfReader::looksLikeRtf("\xEF\xBB\xBF{\\rtf1 x}"));
        QVERIFY(!RtfReader::looksLikeRtf(" {\\rtf1 x}"));
        QVERIFY(!RtfReader::looksLikeRtf("\r\n{\\rtf1 x}"));
        QVERIFY(!RtfReader::looksLikeRtf("plain {\\rtf1"));
        QVERIFY(!RtfReader::looksLikeRtf(""));
        QTextDocument doc;
        doc.setPlainText("kept");
        QString error;
        QVERIFY(!RtfReader::read("not rtf", &doc, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(doc.toPlainText(), QString("kept"));
    }

    void text_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("{\\rtf1 Hello}") << "Hello";
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b}") << "a\nb";
        QTest::newRow("final par ends the last paragraph") << QByteArray("{\\rtf1 a\\par}") << "a";
        QTest::newRow("empty last paragraph") << QByteArray("{\\rtf1 a\\par\\par}") << "a\n";
        QTest::newRow("backslash newline") << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << "a\nb\nc";
        QTest::newRow("raw line ends ignored") << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << "abcd";
        QTest::newRow("raw tab") << QByteArray("{\\rtf1 a\tb}") << "a\tb";
        QTest::newRow("control symbols") << QByteArray("{\\rtf1 \\\\\\{\\}\\~\\-\\_}") << QString("\\{}\u00a0\u00ad\u2011");
        QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QString("a\tb\u2028c");
        QTest::newRow("typographic words") << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
                                           << QString("\u2014\u2013\u2022\u2018\u2019\u201c\u201d");
        QTest::newRow("one delimiting space") << QByteArray("{\\rtf1 \\b  two}") << " two";
        QTest::newRow("unknown words") << QByteArray("{\\rtf1 \\foo12 x\\barbaz-3 y}") << "xy";
        QTest::newRow("unknown ignorable group") << QByteArray("{\\rtf1 a{\\*\\foo {nested {deeper}} junk}b}") << "ab";
        QTest::newRow("skipped destinations") << QByteArray("{\\rtf1 {\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footer F}a{\\*\\generator G;}}") << "a";
        QTest::newRow("bin skips bytes") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << "ab";
        QTest::newRow("bin past the end") << QByteArray("{\\rtf1 a\\bin99999999999 xyz}") << "a";
        QTest::newRow("unicode and fallback") << QByteArray("{\\rtf1 caf\\u233\\'e9 na\\u239?ve}") << QString("café naïve");
        QTest::newRow("signed surrogates") << QByteArray("{\\rtf1 \\u-10179\\'3f\\u-8704\\'3f.}") << QString("😀.");
        QTest::newRow("unsigned surrogates, uc change") << QByteArray("{\\rtf1 \\uc0 \\u55357\\uc1 \\u56832\\'3f.}") << QString("😀.");
        QTest::newRow("uc0") << QByteArray("{\\rtf1 \\uc0\\u922 x}") << QString("Κx");
        QTest::newRow("uc scoped to group") << QByteArray("{\\rtf1 {\\uc2\\u922\\'3f\\'3fa}\\u923\\'3fb}") << QString("ΚaΛb");
        QTest::newRow("uc counts text bytes") << QByteArray("{\\rtf1\\uc3 \\u922 abcd}") << QString("Κd");
        QTest::newRow("ansicpg") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}") << QString("При");
        QTest::newRow("cp1252 default") << QByteArray("{\\rtf1 \\'80\\'93x\\'94}") << QString("€“x”");
        QTest::newRow("font charset") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\'f0\\'e8\\f0 \\'e9}") << QString("Приé");
        QTest::newRow("double-byte charset") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa\\'96\\'7b}") << QString("日本");
        QTest::newRow("list text dropped for list items") << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid5}}{\\listoverridetable{\\listoverride\\listid5\\ls1}}{\\listtext \\'b7\\tab}\\ls1 item\\par}") << "item";
        QTest::newRow("list text kept otherwise") << QByteArray("{\\rtf1{\\listtext 1.\\tab}plain\\par}") << "1.\tplain";
        QTest::newRow("pntext dropped with pn") << QByteArray("{\\rtf1{\\pntext \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par}") << "item";
        QTest::newRow("other field shows result") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} pages}") << "7 pages";
        QTest::newRow("field without result") << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst PAGE}}b}") << "ab";
        QTest::newRow("sect and page") << QByteArray("{\\rtf1 a\\sect b\\page c}") << "a\nb\nc";
        QTest::newRow("sect after par") << QByteArray("{\\rtf1 a\\par\\sect b}") << "a\nb";
        QTest::newRow("hidden text is kept") << QByteArray("{\\rtf1 a{\\v hidden}b}") << "ahiddenb";
        // A table's cells are paragraphs of their own (\intbl left out: between \trowd and \row).
        QTest::newRow("table cells") << QByteArray("{\\rtf1 \\trowd a\\cell b\\cell\\row after}") << QString("\na\nb\nafter");
        QTest::newRow("truncated") << QByteArray("{\\rtf1 abc{\\b def") << "abcdef";
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 abc}}}") << "abc";
        QTest::newRow("text after the document") << QByteArray("{\\rtf1 a} trailing") << "a";
        QTest::newRow("leading BOM and space") << QByteArray("\xEF\xBB\xBF  {\\rtf1 x}") << "x";
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb\\'4}") << "azzb";
        QTest::newRow("structure characters dropped") << QByteArray("{\\rtf1\\uc0 a\\u0 \\u13 \\u64976 \\u8233 \\u65532 b}") << "ab";
    }
    void text()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument doc;
        QCOMPARE(textOf(*load(&doc, rtf)), expected);
    }

    void characters_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "{\\rtf1\\deff1{\\fonttbl{\\f0 Zero;}{\\f1\\froman Serif{\\*\\falt Times};}{\\f2 Mono;}}"
                                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}";
        QTest::newRow("default font and size") << head + "x}" << "x" << "Serif 12pt";
        QTest::newRow("font and size") << head + "\\f2\\fs21 x}" << "x" << "Mono 10.5pt";
        QTest::newRow("toggles") << head + "\\b\\i\\ul\\strike x}" << "x" << "Serif 12pt b i u s";
        QTest::newRow("toggles off") << head + "\\b\\i\\ul\\strike\\b0\\i0\\ul0\\strike0 x}" << "x" << "Serif 12pt";
        QTest::newRow("ulnone") << head + "\\ul\\ulnone x}" << "x" << "Serif 12pt";
        QTest::newRow("ul variants") << head + "\\ulw x}" << "x" << "Serif 12pt u";
        QTest::newRow("ulc is a colour") << head + "\\ulc1 x}" << "x" << "Serif 12pt";
        QTest::newRow("plain resets") << head + "\\b\\f2\\fs40\\cf1 a\\plain x}" << "x" << "Serif 12pt";
        QTest::newRow("group restores") << head + "{\\b a}x}" << "x" << "Serif 12pt";
        QTest::newRow("colour") << head + "\\cf1 x}" << "x" << "Serif 12pt fg#ff0000";
        QTest::newRow("auto colour") << head + "\\cf1\\cf0 x}" << "x" << "Serif 12pt";
        QTest::newRow("highlight") << head + "\\highlight3 x}" << "x" << "Serif 12pt bg#ffff00";
        QTest::newRow("cb") << head + "\\cb3 x}" << "x" << "Serif 12pt bg#ffff00";
        QTest::newRow("chcbpat") << head + "\\chcbpat2 x}" << "x" << "Serif 12pt bg#0000ff";
        QTest::newRow("super") << head + "\\super x}" << "x" << "Serif 12pt super";
        QTest::newRow("sub then nosupersub") << head + "\\sub a\\nosupersub x}" << "x" << "Serif 12pt";
        QTest::newRow("up") << head + "\\up6 x}" << "x" << "Serif 12pt off60";
        QTest::newRow("dn") << head + "\\dn3 x}" << "x" << "Serif 12pt off-30";
        QTest::newRow("exact offset wins") << head + "\\up6\\corvinaup55 x}" << "x" << "Serif 12pt off55";
        QTest::newRow("huge size bounded") << head + "\\fs99999999 x}" << "x" << "Serif 1638pt";
        QTest::newRow("hyperlink") << head + "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/?a=1&b=2\"}{\\fldrslt {\\cf1 x}}}}"
                                   << "x" << "Serif 12pt u fg#0000ff href=https://example.org/?a=1&b=2";
        QTest::newRow("hyperlink ignorable result") << head + "{\\field{\\*\\fldinst { HYPERLINK  http://a.example/ }}{\\*\\fldrslt x}}}"
                                                    << "x" << "Serif 12pt u fg#0000ff href=http://a.example/";
        QTest::newRow("hyperlink anchor") << head + "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt x}}}"
                                          << "x" << "Serif 12pt u fg#0000ff href=#top";
        QTest::newRow("text after link") << head + "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt a}}x}" << "x" << "Serif 12pt";
        // Past the nesting cap groups still keep their properties to themselves.
        const QByteArray deep(1000, '{'), undeep(1000, '}');
        QTest::newRow("deep group restores") << head + deep + "\\i{\\b{\\cf1 a}b}x" + undeep + "}" << "x" << "Serif 12pt i";
        QTest::newRow("deep link ends") << head + deep + "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt a}}x" + undeep + "}" << "x" << "Serif 12pt";
        QTest::newRow("deep hidden ends") << head + deep + "{\\v a}x" + undeep + "}" << "x" << "Serif 12pt";
    }
    void characters()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        QTextDocument doc;
        QCOMPARE(attributesOf(*load(&doc, rtf), probe), expected);
    }

    void paragraphs_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        const QByteArray lists = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}{\\listlevel\\levelnfc0}\\listid7}"
                                 "{\\list{\\listlevel\\levelnfc255}\\listid8}{\\list{\\listlevel\\levelnfc4}\\listid9}}"
                                 "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}{\\listoverride\\listid9\\ls3}}";
        QTest::newRow("default") << QByteArray("{\\rtf1 x\\par}") << "left li0 ri0 fi0";
        QTest::newRow("centre") << QByteArray("{\\rtf1\\qc x\\par}") << "center li0 ri0 fi0";
        QTest::newRow("right") << QByteArray("{\\rtf1\\qr x\\par}") << "right li0 ri0 fi0";
        QTest::newRow("justify") << QByteArray("{\\rtf1\\qj x\\par}") << "justify li0 ri0 fi0";
        QTest::newRow("pard resets") << QByteArray("{\\rtf1\\qc\\li720 a\\par\\pard x\\par}") << "left li0 ri0 fi0";
        QTest::newRow("indents") << QByteArray("{\\rtf1\\li720\\ri300\\fi-360 x\\par}") << "left li720 ri300 fi-360";
        QTest::newRow("lin rin") << QByteArray("{\\rtf1\\lin17\\rin31 x\\par}") << "left li17 ri31 fi0";
        QTest::newRow("props at the paragraph mark") << QByteArray("{\\rtf1 x\\qc\\par}") << "center li0 ri0 fi0";
        QTest::newRow("bullet") << lists + "\\ls1\\li720\\fi-360 x\\par}" << "left li360 ri0 fi0 list-1/1";
        QTest::newRow("second level numbered") << lists + "\\ls1\\ilvl1 x\\par}" << "left li0 ri0 fi360 list-4/2";
        QTest::newRow("none level is no list") << lists + "\\ls2 x\\par}" << "left li0 ri0 fi0";
        QTest::newRow("lower alpha") << lists + "\\ls3 x\\par}" << "left li0 ri0 fi360 list-5/1";
        QTest::newRow("unknown ls is a bullet") << QByteArray("{\\rtf1\\ls4 x\\par}") << "left li0 ri0 fi360 list-1/1";
        QTest::newRow("pn bullet") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt}x\\par}") << "left li0 ri0 fi360 list-1/1";
        QTest::newRow("pn decimal") << QByteArray("{\\rtf1{\\pn\\pnlvlbody\\pndec}x\\par}") << "left li0 ri0 fi360 list-4/1";
    }
    void paragraphs()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument doc;
        QCOMPARE(paragraphOf(*load(&doc, rtf), "x"), expected);
    }

    void listItemsJoinOneList()
    {
        QTextDocument doc;
        load(&doc, "{\\rtf1\\pard\\ls1 a\\par\\pard\\ls1 b\\par\\pard c\\par\\pard\\ls1 d\\par}");
        QCOMPARE(doc.blockCount(), 4);
        QTextBlock a = doc.begin(), b = a.next(), c = b.next(), d = c.next();
        QVERIFY(a.textList());
        QCOMPARE(a.textList(), b.textList());
        QVERIFY(!c.textList());
        QVERIFY(d.textList());
        QVERIFY(d.textList() != a.textList());
    }

    // A long list is read as several lists; every item still shows its own number, in decimal
    // and in letters, past each place where a list goes on in the next.
    void longListsNumberOn_data()
    {
        QTest::addColumn<int>("nfc");
        QTest::addColumn<QString>("item1000");
        QTest::newRow("decimal") << 0 << "1000.";
        QTest::newRow("lower letters") << 4 << "all.";
    }
    void longListsNumberOn()
    {
        QFETCH(int, nfc);
        QFETCH(QString, item1000);
        QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc" + QByteArray::number(nfc)
                         + "}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
        for (int i = 1; i <= 1100; ++i)
            rtf += "\\pard\\ls1 item\\par ";
        rtf += "}";
        QTextDocument doc;
        load(&doc, rtf);
        QList<QTextList *> lists;
        int n = 0;
        for (QTextBlock b = doc.begin(); b.isValid() && n < 1100; b = b.next(), ++n) {
            QVERIFY(b.textList());
            if (!lists.contains(b.textList()))
                lists << b.textList();
            const QTextListFormat::Style style = b.textList()->format().style();
            QCOMPARE(TextFormats::listItemText(b.textList(), b), TextFormats::listNumberText(style, n + 1));
            if (n + 1 == 1000)
                QCOMPARE(TextFormats::listItemText(b.textList(), b), item1000);
        }
        QCOMPARE(n, 1100);
        QVERIFY(lists.size() > 1);

        // Joined again for a copy Qt lays out itself, Qt's own markers number on.
        std::unique_ptr<QTextDocument> copy(doc.clone());
        TextFormats::joinListRuns(copy.get(), 2048);
        n = 0;
        for (QTextBlock b = copy->begin(); b.isValid() && n < 1100; b = b.next(), ++n)
            QCOMPARE(b.textList()->itemText(b), TextFormats::listNumberText(b.textList()->format().style(), n + 1));
        QCOMPARE(copy->begin().textList()->count(), 1100);
    }

    // Huge list numbers: each \ls is its own list, even where ls * 16 leaves 32 bits.
    void listNumbersKeptApart_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("1 and 2^28 + 1") << 1 << 268435457;
        QTest::newRow("2^27 and 2^27 + 2^28") << 134217728 << 402653184;
        QTest::newRow("near the 32-bit limit") << 2147483647 << 1;
    }
    void listNumbersKeptApart()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QTextDocument doc;
        load(&doc, "{\\rtf1\\pard\\ls" + QByteArray::number(first) + " a\\par\\pard\\ls" + QByteArray::number(second) + " b\\par}");
        QCOMPARE(doc.blockCount(), 2);
        QVERIFY(doc.begin().textList());
        QVERIFY(doc.begin().next().textList());
        QVERIFY(doc.begin().textList() != doc.begin().next().textList());
    }

    void pictures_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QSize>("pixels"); // of the resource; 1x1 is the placeholder drawn to size
        QTest::addColumn<QSizeF>("shown");
        const QByteArray hex = pngHex(24, 16);
        QTest::newRow("bare png") << "{\\rtf1 a{\\pict\\pngblip\\picw24\\pich16 " + hex + "}b}" << QSize(24, 16) << QSizeF(24, 16);
        QTest::newRow("goal and scale") << "{\\rtf1 a{\\pict\\pngblip\\picw24\\pich16\\picwgoal480\\pichgoal240\\picscalex50\\picscaley200 " + hex + "}b}"
                                        << QSize(24, 16) << QSizeF(16, 32);
        QTest::newRow("hex with line breaks") << "{\\rtf1 a{\\pict\\pngblip " + hex.left(20) + "\r\n" + hex.mid(20, 31) + "\n" + hex.mid(51) + "}b}"
                                              << QSize(24, 16) << QSizeF(24, 16);
        QTest::newRow("shppict over nonshppict") << "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + hex + "}}{\\nonshppict{\\pict\\wmetafile8\\picw100\\pich100 00}}b}"
                                                 << QSize(24, 16) << QSizeF(24, 16);
        QTest::newRow("shape pib") << "{\\rtf1 a{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright720\\shpbottom480{\\sp{\\sn shapeType}{\\sv 75}}"
                                      "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw24\\pich16 " + hex + "}}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " + hex + "}}}}"
                                      "{\\shprslt{\\*\\do\\dobxcolumn{\\pict\\pngblip " + hex + "}}}}b}"
                                   << QSize(24, 16) << QSizeF(48, 32);
        QTest::newRow("binary data") << "{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(hex.size() / 2) + " " + QByteArray::fromHex(hex) + "}b}"
                                     << QSize(24, 16) << QSizeF(24, 16);
        // A damaged metafile shows as a box of its own size that names its kind and size.
        QTest::newRow("wmf placeholder") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0100090000}b}")
                                         << QSize(96, 48) << QSizeF(96, 48);
        QTest::newRow("damaged png placeholder") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw10\\pich20 89504e47deadbeef}b}")
                                                 << QSize(1, 1) << QSizeF(10, 20);
        QTest::newRow("huge empty placeholder") << QByteArray("{\\rtf1 a{\\pict\\picw4000\\pich3999}b}") << QSize(1, 1) << QSizeF(4000, 3999);
    }
    void pictures()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, shown);
        QTextDocument doc;
        load(&doc, rtf);
        QCOMPARE(textOf(doc), QString("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
        int images = 0;
        for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++images;
            const QTextImageFormat img = f.toImageFormat();
            const QImage res = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
            QCOMPARE(res.size(), pixels);
            QCOMPARE(QSizeF(img.width(), img.height()), shown);
        }
        QCOMPARE(images, 1);
    }

    void objectFileNamesThePicture_data()
    {
        QTest::addColumn<int>("depth"); // groups around the picture
        QTest::newRow("in the body") << 0;
        QTest::newRow("past the nesting cap") << 1000;
    }
    void objectFileNamesThePicture()
    {
        QFETCH(int, depth);
        QTextDocument doc;
        load(&doc, "{\\rtf1 " + QByteArray(depth, '{') + "{\\pict{\\*\\corvinaobjfile C:\\\\a \\{b\\}.xls}\\pngblip "
                       + pngHex(2, 2) + "}" + QByteArray(depth, '}') + "}");
        const QTextCharFormat f = doc.begin().begin().fragment().charFormat();
        QVERIFY(f.isImageFormat());
        QCOMPARE(f.stringProperty(ObjectFileProperty), QString("C:\\a {b}.xls"));
    }

    void replacesContentAsOneChange()
    {
        QTextDocument doc;
        doc.documentLayout(); // as in the editor: changes are reported once laid out
        doc.setPlainText("old\ntext");
        int changes = 0;
        connect(&doc, &QTextDocument::contentsChange, this, [&](int, int, int) { ++changes; });
        load(&doc, "{\\rtf1 new\\par text}");
        QCOMPARE(textOf(doc), QString("new\ntext"));
        QCOMPARE(changes, 1);
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
