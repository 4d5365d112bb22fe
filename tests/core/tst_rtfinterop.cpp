// Corvina's RTF opens in other programs with its formatting: the tests have LibreOffice, AbiWord
// and pandoc convert it to HTML (support/ExternalReaders) and read that HTML back.
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "support/DocQueries.h"
#include "support/ExternalReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <tuple>

using namespace TextFormats;

using namespace DocQueries;

namespace {

// Every run in both builders starts from this 12-point Liberation Serif format, so each test word
// differs from plain text only in the one property checked for it.
QTextCharFormat base()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    f.setFontPointSize(12);
    return f;
}

// One document with every feature the writer handles.
void buildSample(QTextDocument *doc)
{
    // The image is 24 by 16 pixels, and the picture below is given the same width and height. The
    // HTML check compares the exported image file's size with QSize(24, 16), so all three must
    // agree.
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(QColor(0x20, 0x40, 0xA0));
    doc->addResource(QTextDocument::ImageResource, QUrl("mem:pic"), img);

    // A fresh document already holds one empty block, so the first runs go into it and no leading
    // empty paragraph is made.
    QTextCursor c(doc);
    QTextCharFormat f = base();
    c.insertText("Plain ", f);
    QTextCharFormat b = base();
    b.setFontWeight(QFont::Bold);
    c.insertText("boldword", b);
    c.insertText(" ", f);
    QTextCharFormat i = base();
    i.setFontItalic(true);
    c.insertText("italicword", i);
    c.insertText(" ", f);
    QTextCharFormat u = base();
    u.setFontUnderline(true);
    c.insertText("underlineword", u);
    c.insertText(" ", f);
    QTextCharFormat red = base();
    red.setForeground(QColor(0xC0, 0, 0));
    c.insertText("redword", red);

    // A new block with an empty format is made before the alignment is set, so the centring
    // applies only to this paragraph and not to the words above it.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centre);
    c.insertText("Centred paragraph", f);

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(1);
    // createList makes the current block the first item. The block inserted next has an empty
    // format and belongs to no list, so list->add puts it into the same list. The test then checks
    // that both bullets share one QTextList.
    QTextList *list = c.createList(lf);
    c.insertText("Bullet one", f);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    list->add(c.block());
    c.insertText("Bullet two", f);

    // This block also starts with an empty format, so it is outside the list. The test checks this
    // with "Link:".
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText("Link: ", f);
    QTextCharFormat link = base();
    // The query string holds an '&'. The test expects anchorHref to come back exactly as written,
    // including the '&'.
    makeLink(link, "https://example.org/census?a=1&b=2");
    c.insertText("example link", link);

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText("Picture: ", f);
    QTextImageFormat pic;
    pic.setName("mem:pic");
    pic.setWidth(24);
    pic.setHeight(16);
    c.insertImage(pic);

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The mixed scripts include an emoji outside the Basic Multilingual Plane, which a QString
    // stores as a surrogate pair.
    c.insertText(QStringLiteral("Intl: café Καλημέρα 你好世界 😀"), f);
}

// Bulleted and numbered lists, each with a deeper list inside.
void buildLists(QTextDocument *doc)
{
    // Each pass writes one list kind as items "one" (depth 0), "nested" (depth 1) and "two" (depth
    // 0). lists[] holds the list already opened at each depth for that pass, and it is reset per
    // kind. The first item at a depth creates the list with indent depth + 1, so the outer indent
    // is 1 and the inner is 2. A later item at the same depth is added to that list, which is how
    // "two" returns to the outer list after "nested".
    QTextCursor c(doc);
    c.insertText("Intro", base());
    for (auto [name, outer, inner] : {std::tuple{"Bullet", QTextListFormat::ListDisc, QTextListFormat::ListDisc},
                                      std::tuple{"Number", QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha}}) {
        QTextList *lists[2] = {};
        for (auto [depth, word] : {std::pair{0, "one"}, std::pair{1, "nested"}, std::pair{0, "two"}}) {
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
            if (!lists[depth]) {
                QTextListFormat lf;
                lf.setStyle(depth ? inner : outer);
                lf.setIndent(depth + 1);
                lists[depth] = c.createList(lf);
            } else {
                lists[depth]->add(c.block());
            }
            c.insertText(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(word)), base());
        }
        // Resetting the new block's format ensures "After Bullet" and "After Number" sit outside
        // any list; convertersSeeLists checks exactly that.
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        c.setBlockFormat(QTextBlockFormat());
        c.insertText(QStringLiteral("After %1").arg(QLatin1String(name)), base());
    }
}

// Disc, circle and square count as bullets; every other style, such as decimal or lower alpha,
// counts as numbered.
bool isBullet(const QTextList *l)
{
    const auto s = l->format().style();
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
}

} // namespace

class TestRtfInterop : public QObject {
    Q_OBJECT
private slots:
    // Writes the full sample as RTF and has LibreOffice turn it into HTML. It loads that HTML into
    // a second QTextDocument and checks each feature on the word that carries it.
    void libreOfficeReadsOurRtf()
    {
        const ExternalReaders::Reader lo = ExternalReaders::byName("LibreOffice");
        // An empty path from find means the program is not on this machine, so the test is skipped
        // rather than failed.
        if (ExternalReaders::find(lo).isEmpty())
            QSKIP("soffice (LibreOffice) is not installed; install libreoffice-writer-nogui to run this test");

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QTextDocument doc;
        buildSample(&doc);
        QFile rtf(tmp.filePath("sample.rtf"));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write(RtfWriter::write(&doc));
        rtf.close();

        QString error;
        // convert returns the path of the HTML file it made inside tmp, or an empty string with
        // the reason in error.
        const QString out = ExternalReaders::convert(lo, rtf.fileName(), "html", tmp, &error);
        QVERIFY2(!out.isEmpty(), qPrintable(error));
        QFile html(out);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QByteArray source = html.readAll();

        QTextDocument back;
        back.setHtml(QString::fromUtf8(source));
        // Any weight at or above bold passes, since the check is whether the word is bold at all.
        QVERIFY(formatOf(back, "boldword").fontWeight() >= QFont::Bold);
        QVERIFY(formatOf(back, "italicword").fontItalic());
        QVERIFY(formatOf(back, "underlineword").fontUnderline());
        QCOMPARE(formatOf(back, "redword").foreground().color(), QColor(0xC0, 0, 0));
        // "Plain" must stay below bold, so bold that spreads onto the neighbouring run is caught.
        QVERIFY(formatOf(back, "Plain").fontWeight() < QFont::Bold);
        QVERIFY(blockWith(back, "Centred paragraph").blockFormat().alignment() & Qt::AlignHCenter);

        const QTextBlock b1 = blockWith(back, "Bullet one");
        QVERIFY(b1.textList());
        // Both items must point to the same QTextList, meaning one list with two items rather than
        // two lists of one.
        QCOMPARE(b1.textList(), blockWith(back, "Bullet two").textList());
        QCOMPARE(b1.textList()->format().style(), QTextListFormat::ListDisc);
        QVERIFY(!blockWith(back, "Link:").textList());

        const QTextCharFormat link = formatOf(back, "example link");
        QVERIFY(link.isAnchor());
        QCOMPARE(link.anchorHref(), QString("https://example.org/census?a=1&b=2"));

        // The picture is exported beside the page as an image file of the same size.
        const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
        const auto m = img.match(QString::fromUtf8(source));
        QVERIFY2(m.hasMatch(), source.constData());
        // The src attribute may be percent-encoded and is relative to the HTML file, so it is
        // decoded and then resolved against the directory of out.
        QString src = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
        QImage exported(QFileInfo(out).dir().filePath(src));
        QVERIFY2(!exported.isNull(), qPrintable(src));
        QCOMPARE(exported.size(), QSize(24, 16));

        // The block also holds the "Intl: " prefix, so the check uses contains rather than
        // equality.
        QVERIFY(blockWith(back, "Intl:").text().contains(QStringLiteral("café Καλημέρα 你好世界 😀")));
    }

    // Each converter turns the lists into HTML lists: every item a list item of its kind, the
    // deeper items deeper, and no bullet or number doubled by the fallback marker text.
    void convertersSeeLists_data()
    {
        // Adds one row per reader in ExternalReaders::all(), named by the reader's name, so each
        // converter passes or skips on its own.
        QTest::addColumn<QString>("program");
        for (const ExternalReaders::Reader &r : ExternalReaders::all())
            QTest::newRow(qPrintable(r.name)) << r.name;
    }
    // Converts the list document with the row's program and reads the result back through
    // readBack. Then, for each list kind and each item, it checks that the item exists, is a list
    // item and is of the right kind.
    void convertersSeeLists()
    {
        QFETCH(QString, program);
        const ExternalReaders::Reader reader = ExternalReaders::byName(program);
        if (ExternalReaders::find(reader).isEmpty())
            QSKIP(qPrintable(reader.program + " is not installed; install the Debian package " + reader.package
                             + " to run this test"));

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QTextDocument doc;
        buildLists(&doc);
        QFile rtf(tmp.filePath("lists.rtf"));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write(RtfWriter::write(&doc));
        rtf.close();
        QTextDocument back;
        QString source, error;
        // source receives the converted text, so a failing check below can print what the program
        // actually produced.
        QVERIFY2(ExternalReaders::readBack(reader, rtf.fileName(), tmp, &back, &error, &source), qPrintable(error));

        for (const char *kind : {"Bullet", "Number"}) {
            const QString name = QString::fromLatin1(kind);
            for (const char *word : {"one", "nested", "two"}) {
                const QString item = name + ' ' + QLatin1String(word);
                const QTextBlock b = blockWith(back, item);
                QVERIFY2(b.isValid(), qPrintable(item + " is missing:\n" + source));
                QVERIFY2(b.textList(), qPrintable(item + " is no list item:\n" + source));
                // A numbered item read back as bullets, or the other way round, fails here through
                // isBullet.
                QCOMPARE(isBullet(b.textList()), name == "Bullet");
                // simplified() drops surrounding and repeated whitespace. Any marker text left in
                // the paragraph, such as a typed "1." or bullet sign, therefore makes it differ
                // from the item name.
                QCOMPARE(b.text().simplified(), item);
            }
            // The nested item's list must have a larger indent than the outer item's list. The
            // source document uses 2 against 1.
            QVERIFY2(blockWith(back, name + " nested").textList()->format().indent()
                         > blockWith(back, name + " one").textList()->format().indent(),
                     qPrintable(source));
            // The paragraph after each list must not be part of it.
            QVERIFY(!blockWith(back, "After " + name).textList());
        }
    }
};

QTEST_MAIN(TestRtfInterop)
#include "tst_rtfinterop.moc"
