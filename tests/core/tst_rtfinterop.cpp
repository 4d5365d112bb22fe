// Corvina's RTF opens in LibreOffice with its formatting: the test has LibreOffice convert it
// to HTML and reads that HTML back.
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "support/DocQueries.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

using namespace TextFormats;

using namespace DocQueries;

namespace {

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
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(QColor(0x20, 0x40, 0xA0));
    doc->addResource(QTextDocument::ImageResource, QUrl("mem:pic"), img);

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

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centre);
    c.insertText("Centred paragraph", f);

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(1);
    QTextList *list = c.createList(lf);
    c.insertText("Bullet one", f);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    list->add(c.block());
    c.insertText("Bullet two", f);

    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText("Link: ", f);
    QTextCharFormat link = base();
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
    c.insertText(QStringLiteral("Intl: café Καλημέρα 你好世界 😀"), f);
}

} // namespace

class TestRtfInterop : public QObject {
    Q_OBJECT
private slots:
    void libreOfficeReadsOurRtf()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("soffice (LibreOffice) is not installed; install libreoffice-writer-nogui to run this test");

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QTextDocument doc;
        buildSample(&doc);
        QFile rtf(tmp.filePath("sample.rtf"));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write(RtfWriter::write(&doc));
        rtf.close();

        QProcess lo;
        lo.setProcessChannelMode(QProcess::MergedChannels);
        lo.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(tmp.filePath("profile")).toString(),
                           "--headless", "--convert-to", "html", "--outdir", tmp.filePath("out"), rtf.fileName()});
        QVERIFY(lo.waitForFinished(180000));
        QFile html(tmp.filePath("out/sample.html"));
        QVERIFY2(html.open(QIODevice::ReadOnly), lo.readAll().constData());
        const QByteArray source = html.readAll();

        QTextDocument back;
        back.setHtml(QString::fromUtf8(source));
        QVERIFY(formatOf(back, "boldword").fontWeight() >= QFont::Bold);
        QVERIFY(formatOf(back, "italicword").fontItalic());
        QVERIFY(formatOf(back, "underlineword").fontUnderline());
        QCOMPARE(formatOf(back, "redword").foreground().color(), QColor(0xC0, 0, 0));
        QVERIFY(formatOf(back, "Plain").fontWeight() < QFont::Bold);
        QVERIFY(blockWith(back, "Centred paragraph").blockFormat().alignment() & Qt::AlignHCenter);

        const QTextBlock b1 = blockWith(back, "Bullet one");
        QVERIFY(b1.textList());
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
        QString src = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
        QImage exported(QDir(tmp.filePath("out")).filePath(src));
        QVERIFY2(!exported.isNull(), qPrintable(src));
        QCOMPARE(exported.size(), QSize(24, 16));

        QVERIFY(blockWith(back, "Intl:").text().contains(QStringLiteral("café Καλημέρα 你好世界 😀")));
    }
};

QTEST_MAIN(TestRtfInterop)
#include "tst_rtfinterop.moc"
