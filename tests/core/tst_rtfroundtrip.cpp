// Every feature the document stores goes through the RTF writer and back through the reader
// unchanged.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

using namespace TextFormats;

namespace {

QImage checkerboard(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFC00000 : 0xFF2040A0);
    return img;
}

QString imageDigest(const QTextDocument *doc, const QString &name)
{
    const QImage img = doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    if (img.isNull())
        return QStringLiteral("<missing>");
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 4));
    return QStringLiteral("%1x%2:%3").arg(rgb.width()).arg(rgb.height()).arg(QString::fromLatin1(h.result().toHex().left(12)));
}

// Everything the rich-text control reads back, one line per paragraph.
QString describe(const QTextDocument *doc)
{
    QStringList lines;
    QHash<const QTextList *, int> listNumber; // which list, in the order lists begin
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString line;
        const Qt::Alignment a = bf.alignment();
        line += a & Qt::AlignHCenter ? "center" : a & Qt::AlignRight ? "right" : a & Qt::AlignJustify ? "justify" : "left";
        line += QStringLiteral(" li%1 ri%2 fi%3").arg(docToTwips(bf.leftMargin())).arg(docToTwips(bf.rightMargin())).arg(docToTwips(bf.textIndent()));
        if (QTextList *l = b.textList())
            line += QStringLiteral(" list%1/%2 #%3")
                        .arg(int(l->format().style()))
                        .arg(l->format().indent())
                        .arg(listNumber.contains(l) ? listNumber.value(l) : *listNumber.insert(l, int(listNumber.size())));
        line += " |";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat img = f.toImageFormat();
                line += QStringLiteral(" [image %1 %2x%3 obj=%4]")
                            .arg(imageDigest(doc, img.name()))
                            .arg(img.width()).arg(img.height())
                            .arg(img.stringProperty(ObjectFileProperty));
                continue;
            }
            QString t = frag.text();
            t.replace('\t', "<TAB>").replace(QChar::LineSeparator, "<LINE>");
            line += QStringLiteral(" {%1 %2pt").arg(f.fontFamilies().toStringList().value(0)).arg(f.fontPointSize());
            if (f.fontWeight() >= QFont::Bold) line += " b";
            if (f.fontItalic()) line += " i";
            if (f.fontUnderline()) line += " u";
            if (f.fontStrikeOut()) line += " s";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) line += " super";
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) line += " sub";
            if (charOffset(f)) line += QStringLiteral(" off%1").arg(charOffset(f));
            if (f.hasProperty(QTextFormat::ForegroundBrush)) line += " fg" + f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush)) line += " bg" + f.background().color().name();
            if (f.isAnchor()) line += " href=" + f.anchorHref();
            line += " \"" + t + "\"}";
        }
        lines << line;
    }
    return lines.join('\n');
}

QTextCharFormat base()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    f.setFontPointSize(12);
    return f;
}

void para(QTextCursor &c, bool first = false)
{
    if (!first)
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

// Builds the document of one feature.
void build(const QString &feature, QTextDocument *doc)
{
    QTextCursor c(doc);
    QTextCharFormat f = base();
    if (feature == "plain") {
        c.insertText("Plain text.", f);
    } else if (feature == "bold") {
        c.insertText("a ", f);
        f.setFontWeight(QFont::Bold);
        c.insertText("bold", f);
    } else if (feature == "italic") {
        f.setFontItalic(true);
        c.insertText("italic", f);
    } else if (feature == "underline") {
        f.setFontUnderline(true);
        c.insertText("underline", f);
    } else if (feature == "strike") {
        f.setFontStrikeOut(true);
        c.insertText("strike", f);
    } else if (feature == "fonts") {
        f.setFontFamilies(QStringList{"Liberation Mono"});
        f.setFontPointSize(10.5);
        c.insertText("mono ", f);
        f.setFontFamilies(QStringList{"DejaVu Sans"});
        f.setFontPointSize(20);
        c.insertText("sans", f);
    } else if (feature == "colour") {
        f.setForeground(QColor(0xC0, 0, 0));
        c.insertText("red ", f);
        QTextCharFormat g = base();
        g.setBackground(QColor(0xFF, 0xFF, 0));
        c.insertText("highlight", g);
    } else if (feature == "supersub") {
        c.insertText("E = mc", f);
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        c.insertText("2", f);
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        c.insertText("2", f);
    } else if (feature == "offsets") {
        for (int twips : {55, -25, 7, 120, -3, 1}) {
            QTextCharFormat g = base();
            setCharOffset(g, twips, 12);
            c.insertText(QString::number(twips) + " ", g);
        }
    } else if (feature == "alignment") {
        const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                        Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
        bool first = true;
        for (Qt::Alignment a : aligns) {
            para(c, first);
            first = false;
            QTextBlockFormat bf;
            bf.setAlignment(a);
            c.setBlockFormat(bf);
            c.insertText("aligned", f);
        }
    } else if (feature == "indents") {
        const int values[][3] = {{1440, 0, 0}, {0, 300, 720}, {720, 0, -360}, {17, 31, -7}, {1, 2, 3}};
        bool first = true;
        for (const auto &v : values) {
            para(c, first);
            first = false;
            QTextBlockFormat bf;
            bf.setLeftMargin(twipsToDoc(v[0]));
            bf.setRightMargin(twipsToDoc(v[1]));
            bf.setTextIndent(twipsToDoc(v[2]));
            c.setBlockFormat(bf);
            c.insertText("indented", f);
        }
    } else if (feature == "adjacent lists") {
        // Two lists of each kind side by side stay two lists.
        for (auto style : {QTextListFormat::ListDisc, QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                           QTextListFormat::ListDecimal}) {
            QTextListFormat lf;
            lf.setStyle(style);
            lf.setIndent(1);
            if (!doc->isEmpty())
                para(c);
            QTextList *list = c.createList(lf);
            c.insertText("first", f);
            para(c);
            list->add(c.block());
            c.insertText("second", f);
        }
    } else if (feature == "bullets" || feature == "numbers") {
        c.insertText("before", f);
        para(c);
        QTextListFormat lf;
        lf.setStyle(feature == "bullets" ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
        lf.setIndent(1);
        QTextList *list = c.createList(lf);
        c.insertText("one", f);
        para(c);
        list->add(c.block());
        c.insertText("two", f);
        QTextBlockFormat bf = c.blockFormat();
        bf.setLeftMargin(twipsToDoc(300));
        c.setBlockFormat(bf);
        para(c);
        c.setBlockFormat(QTextBlockFormat());
        c.insertText("after", f);
    } else if (feature == "nested lists") {
        c.insertText("before", f);
        // An outer list, a deeper list inside it, then the outer list again.
        for (auto [outer, inner] : {std::pair{QTextListFormat::ListDisc, QTextListFormat::ListDisc},
                                    std::pair{QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha}}) {
            QTextList *lists[2] = {};
            for (int depth : {0, 1, 1, 0}) {
                para(c);
                if (!lists[depth]) {
                    QTextListFormat lf;
                    lf.setStyle(depth ? inner : outer);
                    lf.setIndent(depth + 1);
                    lists[depth] = c.createList(lf);
                } else {
                    lists[depth]->add(c.block());
                }
                c.insertText(depth ? "inner" : "outer", f);
            }
            para(c);
            c.setBlockFormat(QTextBlockFormat());
            c.insertText("between", f);
        }
    } else if (feature == "link") {
        c.insertText("Link: ", f);
        QTextCharFormat l = base();
        makeLink(l, "https://example.org/census?a=1&b=2");
        c.insertText("example link", l);
        c.insertText(".", f);
    } else if (feature == "picture" || feature == "object") {
        doc->addResource(QTextDocument::ImageResource, QUrl("mem:pic"), checkerboard(24, 16));
        c.insertText("Picture: ", f);
        QTextImageFormat img;
        img.setName("mem:pic");
        img.setWidth(48);
        img.setHeight(32);
        if (feature == "object")
            img.setProperty(ObjectFileProperty, QStringLiteral("C:\\Docs\\sheet {1}.xls"));
        c.insertImage(img);
        c.insertText(" end.", f);
    } else if (feature == "breaks") {
        c.insertText(QStringLiteral("Before tab\tafter tab; before break") + QChar(QChar::LineSeparator) + "after break.", f);
    } else if (feature == "escapes") {
        c.insertText("back\\slash {braces} \\par not a word", f);
    } else if (feature == "control characters") {
        // What a wrong key's decryption or a log's escape codes leave in the text.
        QString text = QStringLiteral("ctl");
        for (char16_t ch = 1; ch < 0x20; ++ch)
            if (ch != '\n' && ch != '\r' && ch != '\t' && ch != '\v')
                text += QChar(ch);
        c.insertText(text + QStringLiteral("\x1b[31mred\x1b[0m"), f);
    } else if (feature == "cp1252") {
        c.insertText(QStringLiteral("café naïve Ærøskøbing ß € “quoted” – …"), f);
    } else if (feature == "nonlatin") {
        c.insertText(QStringLiteral("Greek: Καλημέρα κόσμε; Russian: Привет; CJK: 你好世界 日本語; Hebrew: שלום"), f);
    } else if (feature == "emoji") {
        c.insertText(QStringLiteral("emoji: 😀🎉 and 𝄞."), f);
    } else if (feature == "empty paragraphs") {
        c.insertText("first", f);
        para(c);
        para(c);
        c.insertText("after two breaks", f);
        para(c);
    } else if (feature == "everything") {
        for (const char *part : {"bold", "colour", "offsets", "bullets", "link", "picture", "nonlatin", "indents"}) {
            QTextDocument piece;
            build(QString::fromLatin1(part), &piece);
            c.movePosition(QTextCursor::End);
            if (!doc->isEmpty())
                para(c);
            for (const QTextFormat &fmt : piece.allFormats())
                if (fmt.isImageFormat()) {
                    const QString n = fmt.toImageFormat().name();
                    doc->addResource(QTextDocument::ImageResource, QUrl(n), piece.resource(QTextDocument::ImageResource, QUrl(n)));
                }
            c.insertFragment(QTextDocumentFragment(&piece));
        }
    }
}

} // namespace

class TestRtfRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("feature");
        for (const char *f : {"plain", "bold", "italic", "underline", "strike", "fonts", "colour",
                              "supersub", "offsets", "alignment", "indents", "bullets", "numbers", "adjacent lists",
                              "nested lists", "link", "picture", "object", "breaks", "escapes", "control characters", "cp1252",
                              "nonlatin", "emoji", "empty paragraphs", "everything"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void roundTrip()
    {
        QFETCH(QString, feature);
        QTextDocument original;
        build(feature, &original);
        const QByteArray rtf = RtfWriter::write(&original);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"));
        QTextDocument back;
        QString error;
        QVERIFY(RtfReader::read(rtf, &back, &error));
        QCOMPARE(describe(&back), describe(&original));
        // Writing what was read gives the same bytes: nothing drifts on a second save.
        QCOMPARE(RtfWriter::write(&back), rtf);
    }

    // Text that carries a picture's format (from before the caret left it behind) is text.
    void textInAPicturesFormatIsText()
    {
        QTextDocument doc;
        QTextImageFormat img;
        img.setName("dot");
        img.setWidth(4);
        img.setHeight(4);
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        doc.addResource(QTextDocument::ImageResource, QUrl("dot"), dot);
        QTextCursor c(&doc);
        c.insertImage(img);
        c.insertText("abc", img);
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(&doc), &back));
        QCOMPARE(back.toPlainText(), QString(QChar::ObjectReplacementCharacter) + "abc");
    }

    void writerForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("cp1252 as hex") << QStringLiteral("caf\u00e9 \u20ac") << QByteArray("caf\\'e9 \\'80");
        QTest::newRow("unicode signed") << QStringLiteral("\u039a\u4f60") << QByteArray("\\u922\\'3f\\u20320\\'3f");
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << QByteArray("\\u-10179\\'3f\\u-8704\\'3f");
        QTest::newRow("escapes") << QStringLiteral("\\{}") << QByteArray("\\\\\\{\\}");
        QTest::newRow("tab and line") << (QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + "c")
                                      << QByteArray("a\\tab b\\line c");
    }
    void writerForm()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QTextDocument doc;
        QTextCursor(&doc).insertText(text, base());
        const QByteArray rtf = RtfWriter::write(&doc);
        QVERIFY2(rtf.contains(expected), rtf.constData());
        QVERIFY(rtf.contains("{\\fonttbl"));
        QVERIFY(rtf.contains("{\\colortbl;"));
        QVERIFY(rtf.contains("{\\*\\generator Corvina"));
    }

    // Readers from before list tables get each list from the old paragraph numbering alone.
    void oldNumberingAloneKeepsLists_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("bullets") << int(QTextListFormat::ListDisc);
        QTest::newRow("decimal") << int(QTextListFormat::ListDecimal);
        QTest::newRow("lower alpha") << int(QTextListFormat::ListLowerAlpha);
        QTest::newRow("upper alpha") << int(QTextListFormat::ListUpperAlpha);
        QTest::newRow("lower roman") << int(QTextListFormat::ListLowerRoman);
        QTest::newRow("upper roman") << int(QTextListFormat::ListUpperRoman);
    }
    void oldNumberingAloneKeepsLists()
    {
        QFETCH(int, style);
        QTextDocument original;
        QTextCursor c(&original);
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::Style(style));
        QTextList *list = c.createList(lf);
        c.insertText("one", base());
        para(c);
        list->add(c.block());
        c.insertText("two", base());
        QString rtf = QString::fromLatin1(RtfWriter::write(&original));
        const qsizetype pnGroups = rtf.count(QStringLiteral("{\\*\\pn\\"));
        QCOMPARE(pnGroups, 2);
        rtf.remove(QRegularExpression(QStringLiteral("\\\\(ls|ilvl)\\d+|\\{\\\\\\*\\\\abilist(\\{[^{}]*\\}|[^{}])*\\}")));
        QVERIFY2(!rtf.contains(QStringLiteral("\\ls")), qPrintable(rtf));

        QTextDocument back;
        QVERIFY(RtfReader::read(rtf.toLatin1(), &back));
        QCOMPARE(back.blockCount(), 2);
        for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
            QVERIFY2(b.textList(), qPrintable(b.text()));
            QCOMPARE(int(b.textList()->format().style()), style);
            QCOMPARE(b.textList(), back.begin().textList());
        }
        QCOMPARE(back.toPlainText(), QStringLiteral("one\ntwo"));
    }

    // A picture the reader cannot show keeps its bytes and its words, and is written back
    // as it came.
    void undecodablePictureKept_data()
    {
        QTest::addColumn<QByteArray>("pict"); // the \\pict group as a file has it
        QTest::newRow("wmf") << QByteArray("{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\n0100090000037a00000000000400000003010800}");
        QTest::newRow("emf") << QByteArray("{\\pict\\emfblip\\picw100\\pich50\\picwgoal567\\pichgoal283\n0100000070000000000000000000000063000000}");
        QTest::newRow("damaged png") << QByteArray("{\\pict\\pngblip\\picw10\\pich20\\picwgoal150\\pichgoal300\n89504e470d0a1a0adeadbeef}");
        QTest::newRow("device-independent bitmap") << QByteArray("{\\pict\\dibitmap0\\wbmbitspixel24\\picw2\\pich2\n28000000020000000200000001001800}");
        QTest::newRow("no data") << QByteArray("{\\pict\\picw4000\\pich5}");
        const QByteArray big = QByteArray("0123456789abcdef").repeated(100);
        QTest::newRow("long data") << "{\\pict\\emfblip\\picw1\\pich1" + ("\n" + big.left(128)).repeated(12) + "\n" + big.left(64) + "}";
    }
    void undecodablePictureKept()
    {
        QFETCH(QByteArray, pict);
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1 a" + pict + "b}", &doc));
        QCOMPARE(doc.toPlainText(), QString("a") + QChar(QChar::ObjectReplacementCharacter) + "b");
        const QByteArray rtf = RtfWriter::write(&doc);
        QVERIFY2(rtf.contains(pict), rtf.constData());
        QTextDocument back;
        QVERIFY(RtfReader::read(rtf, &back));
        QCOMPARE(RtfWriter::write(&back), rtf);
    }

    // A long list is read as several lists, each going on from the one before; its numbers
    // run on through the document, the writer and the reader again.
    void longListKeepsItsNumbers_data()
    {
        QTest::addColumn<int>("nfc");
        QTest::addColumn<QString>("last"); // the marker of item 2100
        QTest::newRow("decimal") << 0 << "2100.";
        QTest::newRow("lower roman") << 2 << "mmc.";
        QTest::newRow("upper alpha") << 3 << "CBT.";
    }
    void longListKeepsItsNumbers()
    {
        QFETCH(int, nfc);
        QFETCH(QString, last);
        QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc" + QByteArray::number(nfc)
                         + "}\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}";
        for (int i = 1; i <= 2100; ++i)
            rtf += "\\pard\\ls1 item " + QByteArray::number(i) + "\\par";
        rtf += "\\pard after\\par}";
        QTextDocument doc;
        QVERIFY(RtfReader::read(rtf, &doc));
        auto numbers = [](const QTextDocument &d) {
            QList<int> n;
            for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
                if (QTextList *l = b.textList()) {
                    const QTextListFormat f = l->format();
                    n << (f.hasProperty(ListStartProperty) ? f.intProperty(ListStartProperty) : 1) + l->itemNumber(b);
                }
            return n;
        };
        QList<int> expected;
        for (int i = 1; i <= 2100; ++i)
            expected << i;
        QCOMPARE(numbers(doc), expected);
        const QByteArray written = RtfWriter::write(&doc);
        QCOMPARE(written.count("\\ls1\\ilvl0"), 2100);
        QVERIFY(!written.contains("\\ls2"));
        QVERIFY(written.contains("{\\listtext\\pard\\plain " + last.toLatin1() + "\\tab}"));
        QTextDocument back;
        QVERIFY(RtfReader::read(written, &back));
        QCOMPARE(numbers(back), expected);
        QCOMPARE(RtfWriter::write(&back), written);
    }

    void writerDeclaresListsAndLinks()
    {
        QTextDocument doc;
        build("everything", &doc);
        const QByteArray rtf = RtfWriter::write(&doc);
        QVERIFY(rtf.contains("\\listtable"));
        QVERIFY(rtf.contains("\\listoverridetable"));
        QVERIFY(rtf.contains("\\ls1"));
        QVERIFY(rtf.contains("{\\field{\\*\\fldinst{ HYPERLINK \"https://example.org/census?a=1&b=2\" }}{\\fldrslt "));
        QVERIFY(rtf.contains("\\pngblip\\picw24\\pich16\\picwgoal720\\pichgoal480"));
        QVERIFY(rtf.contains("\\up6\\corvinaup55"));
        QVERIFY(rtf.contains("\\dn3\\corvinaup-25"));
        QVERIFY(rtf.contains("\\up12 "));
        QVERIFY(!rtf.contains("\\corvinaup120"));
    }
};

QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"
