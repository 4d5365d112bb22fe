// RTF written by LibreOffice, AbiWord and pandoc reads as tests/data/rtf/README.md describes.
#include "core/RtfReader.h"
#include "core/TextFormats.h"
#include "support/DocQueries.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

using namespace TextFormats;

using namespace DocQueries;

namespace {

// The producer chooses which checks apply, because pandoc's output lacks the fonts, colours,
// paragraph formats and real lists tested for the other two.
enum Producer { LibreOffice, AbiWord, Pandoc };

// Without a foreground brush this returns an invalid QColor, so an unset colour never equals a
// real one.
QColor colourOf(const QTextCharFormat &f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
}

} // namespace

class TestRtfFixtures : public QObject {
    Q_OBJECT
private slots:
    void fixture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("producer");
        QTest::newRow("LibreOffice") << "libreoffice-from-fodt.rtf" << int(LibreOffice);
        QTest::newRow("AbiWord") << "abiword-from-html.rtf" << int(AbiWord);
        QTest::newRow("pandoc") << "pandoc-from-html.rtf" << int(Pandoc);
    }
    // Each fixture is read raw into a bare QTextDocument, and its blocks and fragments are then
    // found by their text. The isValid checks catch text that was not found.
    void fixture()
    {
        QFETCH(QString, file);
        QFETCH(int, producer);
        QFile f(QStringLiteral(CORVINA_TEST_DATA "/rtf/") + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QTextDocument doc;
        QVERIFY(RtfReader::read(f.readAll(), &doc));

        // Text and headings.
        const QTextBlock heading = blockWith(doc, "Census heading one");
        QVERIFY(heading.isValid());
        // An exact match shows that no list number or marker text was put in front of the heading.
        QCOMPARE(heading.text(), QString("Census heading one")); // no list text before it
        // Testing >= Bold lets any heavier weight pass.
        QVERIFY(formatOf(doc, "Census heading one").fontWeight() >= QFont::Bold);
        QVERIFY(blockWith(doc, "Fonts, sizes and colours").isValid());

        // Character formatting.
        QCOMPARE(blockWith(doc, "Plain, bold").text(), QString("Plain, bold, italic, underline, strikethrough."));
        QVERIFY(formatOf(doc, "bold").fontWeight() >= QFont::Bold);
        QVERIFY(formatOf(doc, "Plain").fontWeight() < QFont::Bold);
        QVERIFY(formatOf(doc, "italic").fontItalic());
        QVERIFY(formatOf(doc, "underline").fontUnderline());
        QVERIFY(formatOf(doc, "strikethrough").fontStrikeOut());
        const QTextBlock supers = blockWith(doc, "E = mc");
        QCOMPARE(supers.text(), QString("E = mc2 and H2O."));
        bool sawSuper = false, sawSub = false;
        // The two "2"s are separate fragments. The flags are OR-ed so that one superscript and one
        // subscript are required in either order.
        for (auto it = supers.begin(); !it.atEnd(); ++it) {
            const auto va = it.fragment().charFormat().verticalAlignment();
            if (it.fragment().text() == "2") {
                sawSuper |= va == QTextCharFormat::AlignSuperScript;
                sawSub |= va == QTextCharFormat::AlignSubScript;
            }
        }
        QVERIFY(sawSuper);
        QVERIFY(sawSub);

        if (producer != Pandoc) {
            QCOMPARE(formatOf(doc, "Mono 10pt").fontPointSize(), 10.0);
            QVERIFY(formatOf(doc, "Mono 10pt").fontFamilies().toStringList().value(0).contains("Mono"));
            QCOMPARE(formatOf(doc, "Sans 14pt").fontPointSize(), 14.0);
            QCOMPARE(formatOf(doc, "Serif 20pt").fontPointSize(), 20.0);
            QCOMPARE(colourOf(formatOf(doc, "red text")), QColor(0xC0, 0, 0));
            QCOMPARE(colourOf(formatOf(doc, "blue text")), QColor(0, 0, 0xFF));
            QVERIFY(!formatOf(doc, "Plain").hasProperty(QTextFormat::ForegroundBrush));
            // Paragraph formatting.
            QVERIFY(blockWith(doc, "Centred paragraph.").blockFormat().alignment() & Qt::AlignHCenter);
            QVERIFY(blockWith(doc, "Right aligned paragraph.").blockFormat().alignment() & Qt::AlignRight);
            QVERIFY(blockWith(doc, "Justified paragraph").blockFormat().alignment() & Qt::AlignJustify);
            // docToTwips converts layout units back to twips, and 720 twips is half an inch.
            QCOMPARE(docToTwips(blockWith(doc, "Left indent").blockFormat().leftMargin()), 720);
            QCOMPARE(docToTwips(blockWith(doc, "First-line indent").blockFormat().textIndent()), 720);
            const QTextBlockFormat hanging = blockWith(doc, "Hanging indent").blockFormat();
            QCOMPARE(docToTwips(hanging.leftMargin()), 720);
            // A hanging indent is a positive left margin with a negative first-line indent: the
            // first line starts 360 twips left of the other lines.
            QCOMPARE(docToTwips(hanging.textIndent()), -360);
            // Lists.
            const QTextBlock b1 = blockWith(doc, "Bullet one"), b2 = blockWith(doc, "Bullet two");
            QCOMPARE(b1.text(), QString("Bullet one"));
            QVERIFY(b1.textList());
            // The same QTextList pointer shows that both items joined one list instead of starting
            // a new list each.
            QCOMPARE(b1.textList(), b2.textList());
            QCOMPARE(b1.textList()->format().style(), QTextListFormat::ListDisc);
            const QTextBlock n1 = blockWith(doc, "Number one"), n2 = blockWith(doc, "Number two");
            QCOMPARE(n1.text(), QString("Number one"));
            QVERIFY(n1.textList());
            QCOMPARE(n1.textList(), n2.textList());
            QCOMPARE(n1.textList()->format().style(), QTextListFormat::ListDecimal);
            // A paragraph that follows the lists must not be pulled into them.
            QVERIFY(!blockWith(doc, "E = mc").textList());
        } else {
            // pandoc writes lists as plain paragraphs with their markers.
            QCOMPARE(blockWith(doc, "Bullet one").text(), QString("\u2022\tBullet one"));
            QCOMPARE(blockWith(doc, "Number two").text(), QString("2.\tNumber two"));
            QVERIFY(!blockWith(doc, "Bullet one").textList());
        }
        if (producer == LibreOffice)
            QCOMPARE(formatOf(doc, "yellow highlight").background().color(), QColor(0xFF, 0xFF, 0));

        // The link, as Corvina's own links.
        const QTextCharFormat link = formatOf(doc, "example link");
        QVERIFY(link.isAnchor());
        QCOMPARE(link.anchorHref(), QString("https://example.org/census?a=1&b=2"));
        QCOMPARE(colourOf(link), QColor(0, 0, 0xFF));
        QVERIFY(link.fontUnderline());
        QCOMPARE(blockWith(doc, "Link:").text(), QString("Link: example link."));
        // The anchor covers only the link text, not the label before it in the same paragraph.
        QVERIFY(!formatOf(doc, "Link:").isAnchor());

        // The picture: the 24x16 checkerboard.
        const QTextBlock pic = blockWith(doc, "Picture:");
        QVERIFY(pic.text().contains(QChar(QChar::ObjectReplacementCharacter)));
        int images = 0;
        for (auto it = pic.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (!cf.isImageFormat())
                continue;
            ++images;
            const QTextImageFormat img = cf.toImageFormat();
            const QImage res = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
            QCOMPARE(res.size(), QSize(24, 16));
            QVERIFY(img.width() > 20 && img.width() < 50);
            QVERIFY(img.height() > 12 && img.height() < 34);
        }
        QCOMPARE(images, 1);

        // Tab and line break (AbiWord lost the tab, pandoc wrote spaces).
        const QString breaks = blockWith(doc, "after break.").text();
        // A line break is read as QChar::LineSeparator inside the block rather than as a new
        // paragraph.
        QVERIFY(breaks.contains(QChar(QChar::LineSeparator)));
        QCOMPARE(breaks.contains('\t'), producer == LibreOffice);

        // Non-Latin text.
        const QString intl = blockWith(doc, "Latin:").text();
        // The strings include characters beyond the Basic Multilingual Plane, which a QString
        // holds as surrogate pairs. On failure the whole block is printed.
        for (const QString &s : {QStringLiteral("café naïve Ærøskøbing ß"), QStringLiteral("Καλημέρα κόσμε"),
                                 QStringLiteral("你好世界 日本語"), QStringLiteral("😀🎉")})
            QVERIFY2(intl.contains(s), qPrintable(intl));
    }
};

QTEST_MAIN(TestRtfFixtures)
#include "tst_rtffixtures.moc"
