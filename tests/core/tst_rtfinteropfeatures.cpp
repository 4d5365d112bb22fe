// Paragraph, character and page features, bookmarks and document information between Corvina
// and LibreOffice, AbiWord and pandoc, feature by feature and both ways:
// - Corvina reads the files those programs wrote (fixtures in data/rtf/features, README there);
// - those programs read the file Corvina writes (converted to their own formats: LibreOffice's
//   flat ODF, AbiWord's AWML, pandoc's native document tree).
// Where a program cannot hold a feature at all, the row says why and expects the failure, so a
// program that learns it shows up as an unexpected pass.
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "support/DocQueries.h"
#include "support/ExternalReaders.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace DocQueries;
using namespace TextFormats;

namespace {

// CORVINA_TEST_DATA is joined to the literal at compile time, so it must be defined as a string
// literal when building.
QString dataFile(const QString &name) { return QStringLiteral(CORVINA_TEST_DATA "/rtf/features/") + name; }

// What Corvina holds of a feature at the paragraph or run holding `word`, as text.
QString observe(const QTextDocument &doc, const QString &feature, const QString &word)
{
    // Returns the feature as a short string so each row can compare it with one expected value.
    // Examples: "underline" gives the Qt underline style number plus the stored underline kind ("1
    // uldb"). "spacing" gives top and bottom margins in twips and the proportional line height
    // ("360 720 150%"). "tab stops" gives one entry per stop: its position in twips, a letter from
    // "LRCD" indexed by the tab type, and its leader character or a space ("5040R.,7200C ").
    const QTextBlock b = blockWith(doc, word);
    const QTextBlockFormat bf = b.blockFormat();
    const QTextCharFormat cf = formatOf(doc, word);
    if (feature == "heading")
        return QString::number(bf.headingLevel());
    if (feature == "small caps")
        return cf.fontCapitalization() == QFont::SmallCaps ? "yes" : "no";
    if (feature == "all caps")
        return cf.fontCapitalization() == QFont::AllUppercase ? "yes" : "no";
    if (feature == "underline")
        return QString::number(cf.underlineStyle()) + ' ' + cf.property(UnderlineKindProperty).toString();
    if (feature == "right to left")
        return b.textDirection() == Qt::RightToLeft ? "yes" : "no";
    if (feature == "spacing")
        return QStringLiteral("%1 %2 %3%").arg(docToTwips(bf.topMargin())).arg(docToTwips(bf.bottomMargin()))
            .arg(bf.lineHeightType() == QTextBlockFormat::ProportionalHeight ? qRound(bf.lineHeight()) : 100);
    if (feature == "tab stops") {
        QStringList out;
        const QString leaders = bf.stringProperty(TabLeadersProperty);
        const QList<QTextOption::Tab> tabs = bf.tabPositions();
        for (int i = 0; i < tabs.size(); ++i)
            out << QStringLiteral("%1%2%3").arg(docToTwips(tabs[i].position))
                       .arg(QString("LRCD").at(int(tabs[i].type)))
                       .arg(i < leaders.size() ? leaders.at(i) : QChar(' '));
        return out.join(',');
    }
    if (feature == "hanging indent")
        return QStringLiteral("%1 %2").arg(docToTwips(bf.leftMargin())).arg(docToTwips(bf.textIndent()));
    if (feature == "bookmark")
        return cf.anchorNames().join(',');
    if (feature == "link")
        return cf.anchorHref();
    if (feature == "page break")
        return bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? "yes" : "no";
    if (feature == "section")
        return QStringLiteral("%1 %2").arg(bf.boolProperty(SectionStartProperty) ? "new" : "same",
                                           bf.boolProperty(SectionLandscapeProperty)
                                                   || bf.intProperty(SectionPageWidthProperty)
                                                          > bf.intProperty(SectionPageHeightProperty)
                                               ? "landscape"
                                               : "portrait");
    // Title and author come from the document, not from the paragraph, so rows for them ignore the
    // word except for the presence check.
    if (feature == "title")
        return doc.metaInformation(QTextDocument::DocumentTitle);
    if (feature == "author")
        return doc.property(DocumentAuthorProperty).toString();
    // An unknown name returns text that matches no expected value, so a misspelt feature fails and
    // shows its name.
    return "unknown feature " + feature;
}

QTextCharFormat base()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    f.setFontPointSize(12);
    return f;
}

// One document with every feature, as the editor holds them.
void buildSample(QTextDocument *doc)
{
    // Builds the document that initTestCase writes once and converts with each program. Its title,
    // author and words are the ones the theyReadOurs patterns search for.
    doc->setMetaInformation(QTextDocument::DocumentTitle, "Interop Title");
    doc->setProperty(DocumentAuthorProperty, "Ina Author");
    QTextCursor c(doc);
    auto paragraph = [&](const QTextBlockFormat &bf) {
        // The first paragraph reuses the document's initial empty block instead of inserting after
        // it. Each later call starts a new block with the given format.
        if (!c.atStart() || !c.block().text().isEmpty())
            c.insertBlock(bf, base());
        else
            c.setBlockFormat(bf);
    };
    // Every run starts from base(). The optional style function then changes only the feature
    // under test.
    auto run = [&](const QString &text, const std::function<void(QTextCharFormat &)> &style = {}) {
        QTextCharFormat f = base();
        if (style)
            style(f);
        c.insertText(text, f);
    };
    for (int level : {1, 2}) {
        QTextBlockFormat h;
        h.setHeadingLevel(level);
        paragraph(h);
        run(level == 1 ? "Headingone" : "Headingtwo", [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    }
    paragraph(QTextBlockFormat());
    run("Plain ");
    run("smallcapsword", [](QTextCharFormat &f) { f.setFontCapitalization(QFont::SmallCaps); });
    run(" ");
    run("uppercaseword", [](QTextCharFormat &f) { f.setFontCapitalization(QFont::AllUppercase); });
    run(" ");
    run("doubleword", [](QTextCharFormat &f) {
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        f.setProperty(UnderlineKindProperty, QByteArray("uldb"));
    });
    run(" ");
    run("waveword", [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); });
    run(" ");
    run("dottedword", [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::DotLine); });
    run(" ");
    run("dashword", [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::DashUnderline); });
    run(" and ");
    // Punctuation right after a change of format: pandoc once lost these marks.
    run(",boldpunct", [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    run(".");

    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    paragraph(rtl);
    run("rtlword in a paragraph going right to left");

    QTextBlockFormat spaced;
    // 240 twips is 0.1667 in and 480 twips is 0.3333 in. This is why the LibreOffice and AbiWord
    // patterns expect margins of 0.16… and 0.33….
    spaced.setTopMargin(twipsToDoc(240));
    spaced.setBottomMargin(twipsToDoc(480));
    spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    paragraph(spaced);
    run("spacedword with space before and after and one and a half lines");

    QTextBlockFormat tabs;
    // 5040 twips is 3.5 in and 7200 twips is 5 in, the positions the tab-stop patterns look for.
    tabs.setTabPositions({QTextOption::Tab(twipsToDoc(5040), QTextOption::RightTab),
                          QTextOption::Tab(twipsToDoc(7200), QTextOption::CenterTab)});
    // One leader character per tab, matched by index: '.' gives the right tab a dotted leader, and
    // ' ' leaves the centre tab without one.
    tabs.setProperty(TabLeadersProperty, QString(". "));
    paragraph(tabs);
    run("tabword\tright\tcentre");

    QTextBlockFormat hang;
    // 720 twips is 0.5 in and -360 twips is -0.25 in, the hanging indent the patterns expect.
    hang.setLeftMargin(twipsToDoc(720));
    hang.setTextIndent(twipsToDoc(-360));
    paragraph(hang);
    run("hangword starts a paragraph with a hanging indent that is long enough to wrap onto a second line.");

    paragraph(QTextBlockFormat());
    // "Startword" opens its paragraph, so its bookmark falls at the paragraph start. "Targetword"
    // sits mid-paragraph, and "#target" links to its bookmark.
    run("Startword", [](QTextCharFormat &f) { f.setAnchorNames({"start"}); });
    run(" opens a paragraph; here ");
    run("Targetword", [](QTextCharFormat &f) { f.setAnchorNames({"target"}); });
    run(" is marked.");

    paragraph(QTextBlockFormat());
    run("Go to ");
    run("internalword", [](QTextCharFormat &f) { makeLink(f, "#target"); });
    run(" or ");
    run("externalword", [](QTextCharFormat &f) { makeLink(f, "https://example.org/x?a=1"); });
    run(".");

    QTextBlockFormat page;
    page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    paragraph(page);
    run("pagebreakword starts a new page.");

    // Copied from page, so the section paragraph also keeps the page break before it.
    QTextBlockFormat section = page;
    section.setProperty(SectionStartProperty, true);
    section.setProperty(SectionLandscapeProperty, true);
    // 15840 by 12240 twips is 11 by 8.5 in: the wider page, as the landscape flag says.
    section.setProperty(SectionPageWidthProperty, 15840);
    section.setProperty(SectionPageHeightProperty, 12240);
    paragraph(section);
    run("sectionword starts a landscape section.");
}

// Where in a program's output a check looks.
enum Scope { Run, Paragraph, Whole };

// The piece of a converted file that holds `word`: its run's or paragraph's properties (with
// the automatic style they name), or the whole file.
QString scopeOf(const QString &program, const QString &out, Scope scope, const QString &word)
{
    // pandoc's native tree is searched whole for every scope, since its patterns name the element
    // around the word themselves. For AbiWord and LibreOffice, the word picks the element: for a
    // run, the word must be in the first text of a <c> or <text:span>. For a paragraph, the
    // tempered (?!</p>) part stops the match crossing into the next paragraph. A failed match
    // gives an empty string, so the pattern check then fails.
    if (scope == Whole || program == "pandoc")
        return out;
    const QString w = QRegularExpression::escape(word);
    QRegularExpression::PatternOptions dot = QRegularExpression::DotMatchesEverythingOption;
    if (program == "AbiWord") {
        const QRegularExpression re(scope == Run ? QStringLiteral("<c props=\"([^\"]*)\">[^<]*") + w
                                                 : QStringLiteral("<p\\b([^>]*)>(?:(?!</p>).)*?") + w,
                                    dot);
        return re.match(out).captured(1);
    }
    // LibreOffice: the element's own attributes and the automatic style it names.
    const QRegularExpression re(scope == Run ? QStringLiteral("<text:span ([^>]*)>[^<]*") + w
                                             : QStringLiteral("<text:[ph] ([^>]*)>(?:(?!</text:[ph]>).)*?") + w,
                                dot);
    const QString attributes = re.match(out).captured(1);
    // LibreOffice keeps most formatting in an automatic style named by text:style-name. The
    // style's full <style:style> definition is therefore added after the element's own attributes.
    // Without a style name, the attributes are returned alone.
    const QString style = QRegularExpression(QStringLiteral("text:style-name=\"([^\"]+)\"")).match(attributes).captured(1);
    if (style.isEmpty())
        return attributes;
    const QRegularExpression def(QStringLiteral("<style:style style:name=\"") + QRegularExpression::escape(style)
                                     + QStringLiteral("\".*?</style:style>"),
                                 dot);
    return attributes + ' ' + def.match(out).captured(0);
}

// A long LibreOffice document: chapters that each start on a new page, text that flows over
// pages between them, and every fifth chapter in a landscape section.
QByteArray longDocument(int chapters, int paragraphs)
{
    // Chapter 1 uses Heading_20_1. Chapters 5, 10 and so on use Hland, which names the Landscape
    // master page. Chapters 6, 11 and so on use Hport, which returns to the Standard master page.
    // All other chapters use Hbreak, which breaks the page before the chapter. Paragraphs repeat
    // the sentence 1, 2 and 3 times in turn, so their lengths vary.
    QByteArray body;
    const QByteArray text = "The quick brown fox jumps over the lazy dog while the census goes on, page after page, "
                            "with words enough to wrap over several lines of the page. ";
    for (int c = 1; c <= chapters; ++c) {
        const char *style = c == 1 ? "Heading_20_1" : (c % 5 == 0 ? "Hland" : (c % 5 == 1 ? "Hport" : "Hbreak"));
        body += "<text:h text:style-name=\"" + QByteArray(style) + "\" text:outline-level=\"1\">Chapter "
                + QByteArray::number(c) + "</text:h>\n";
        for (int p = 0; p < paragraphs; ++p)
            body += "<text:p text:style-name=\"Standard\">" + text.repeated(1 + p % 3) + "</text:p>\n";
    }
    // The flat ODF defines the portrait and landscape page layouts (8.5 by 11 in and 11 by 8.5 in)
    // and one master page for each; the automatic heading styles above refer to them.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles>
 <style:style style:name="Standard" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.08in"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-family="'Liberation Serif'" fo:font-size="12pt"/>
 </style:style>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Standard" style:default-outline-level="1">
  <style:paragraph-properties fo:margin-top="0.17in" fo:margin-bottom="0.08in"/>
  <style:text-properties fo:font-size="18pt" fo:font-weight="bold"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:style style:name="Hbreak" style:family="paragraph" style:parent-style-name="Heading_20_1">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="Hland" style:family="paragraph" style:parent-style-name="Heading_20_1" style:master-page-name="Landscape"/>
 <style:style style:name="Hport" style:family="paragraph" style:parent-style-name="Heading_20_1" style:master-page-name="Standard"/>
 <style:page-layout style:name="pmPortrait">
  <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in" style:print-orientation="portrait" fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
 </style:page-layout>
 <style:page-layout style:name="pmLandscape">
  <style:page-layout-properties fo:page-width="11in" fo:page-height="8.5in" style:print-orientation="landscape" fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="pmPortrait"/>
 <style:master-page style:name="Landscape" style:page-layout-name="pmLandscape"/>
</office:master-styles>
<office:body><office:text>
)" + body + "</office:text></office:body></office:document>\n";
}

// The pages LibreOffice lays an RTF file out on, counted in the PDF it prints it to.
int libreOfficePages(const QString &rtf, const QTemporaryDir &tmp, QString *error)
{
    // Returns -1 when the PDF was not made or cannot be opened. It returns 0, with error set, when
    // no page objects are found.
    const QString out = ExternalReaders::convert(ExternalReaders::byName("LibreOffice"), rtf, "pdf", tmp, error);
    QFile f(out);
    if (out.isEmpty() || !f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    // The lookahead stops the match at "/Pages", the page tree node, so only single pages are
    // counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    if (!pages)
        *error = "no pages in " + out;
    return pages;
}

} // namespace

// initTestCase converts Corvina's sample once per program. The rows of theyReadOurs then search
// those stored results instead of running the converters again.
class TestRtfInteropFeatures : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Maps each program name to the file text of its successful conversion.
    QHash<QString, QString> m_converted; // program -> what it made of Corvina's file
    // Holds the conversion error for each program that failed, which theyReadOurs prints when the
    // program has no entry in m_converted.
    QHash<QString, QString> m_errors;

private slots:
    // A failed conversion is recorded rather than failing here, so the other programs' rows still
    // run. An uninstalled program is skipped later by theyReadOurs before it looks here.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QTextDocument doc;
        buildSample(&doc);
        const QString rtf = m_tmp.filePath("corvina.rtf");
        QFile f(rtf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RtfWriter::write(&doc));
        f.close();
        // Each program converts to its own format: flat ODF for LibreOffice, AWML for AbiWord and
        // the native tree for pandoc. These are the forms scopeOf and the patterns are written
        // for.
        const QHash<QString, QString> formats{{"LibreOffice", "fodt"}, {"AbiWord", "abw"}, {"pandoc", "native"}};
        for (const ExternalReaders::Reader &r : ExternalReaders::all()) {
            QString error;
            const QString out = ExternalReaders::convert(r, rtf, formats.value(r.name), m_tmp, &error);
            QFile o(out);
            if (out.isEmpty() || !o.open(QIODevice::ReadOnly)) {
                m_errors.insert(r.name, error);
                continue;
            }
            m_converted.insert(r.name, QString::fromUtf8(o.readAll()));
        }
    }

    // Corvina reads what each program wrote.
    void corvinaReadsTheirs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        // An empty limitation means the row must pass. Otherwise the row is expected to fail for
        // that reason.
        QTest::addColumn<QString>("limitation"); // why the producer's file cannot have it
        // The expected values describe the fixture files in data/rtf/features, not buildSample.
        // This is why the title and author differ from "Interop Title" and "Ina Author".
        struct Row { const char *feature, *word, *expected; };
        const Row rows[] = {
            {"heading", "Headingone", "1"},
            {"heading", "Headingtwo", "2"},
            {"small caps", "smallcapsword", "yes"},
            {"all caps", "uppercaseword", "yes"},
            {"underline", "doubleword", "1 uldb"},
            {"underline", "waveword", "6 "},
            {"underline", "dottedword", "3 "},
            {"underline", "underword", "1 "},
            {"right to left", "rtlword", "yes"},
            {"spacing", "spacedword", "360 720 150%"},
            {"tab stops", "tabword", "5040R.,7200C "},
            {"hanging indent", "hangword", "720 -360"},
            {"bookmark", "Targetword", "target"},
            {"link", "internalword", "#target"},
            {"link", "externalword", "https://example.org/x?a=1"},
            {"page break", "pagebreakword", "yes"},
            {"section", "sectionword", "new landscape"},
            {"title", "Plain", "Feature Census"},
            {"author", "Plain", "Ada Writer"},
        };
        // The words each producer's source holds, and what its file cannot hold, with why.
        const QHash<QString, QString> words{
            {"libreoffice", "Headingone Headingtwo smallcapsword uppercaseword doubleword waveword dottedword rtlword "
                            "spacedword tabword hangword Targetword internalword externalword pagebreakword sectionword Plain"},
            {"abiword", "Headingone Headingtwo smallcapsword uppercaseword underword rtlword spacedword tabword hangword "
                        "Targetword internalword externalword pagebreakword sectionword Plain"},
            {"pandoc", "Headingone Headingtwo smallcapsword underword Targetword internalword externalword Plain"},
        };
        // Keys are "producer/feature". A key listed here makes corvinaReadsTheirs expect that row
        // to fail.
        const QHash<QString, QString> missing{
            {"abiword/small caps", "AbiWord 3.0 writes no \\scaps"},
            {"abiword/all caps", "AbiWord 3.0 writes no \\caps"},
            {"pandoc/bookmark", "pandoc's RTF writer drops span identifiers"},
            {"pandoc/title", "pandoc writes the title as a paragraph, not in \\info"},
            {"pandoc/author", "pandoc writes the author as a paragraph, not in \\info"},
        };
        // AbiWord's second section is portrait: it has one page orientation per document.
        const QHash<QString, QString> otherwise{{"abiword/section", "new portrait"}};
        // A row is made only for the words that producer's fixture holds. For example, pandoc gets
        // no "rtlword" row, and AbiWord's section row, named "abiword section sectionword",
        // expects "new portrait" through otherwise.
        for (const char *producer : {"libreoffice", "abiword", "pandoc"}) {
            const QString p = QString::fromLatin1(producer);
            const QStringList holds = words.value(p).split(' ');
            for (const Row &r : rows) {
                if (!holds.contains(QLatin1String(r.word)))
                    continue;
                const QString key = p + '/' + r.feature;
                QTest::addRow("%s %s %s", producer, r.feature, r.word)
                    << p + "-features.rtf" << r.feature << r.word << otherwise.value(key, r.expected)
                    << missing.value(key);
            }
        }
    }
    // The word must be found before any expected failure is declared. A missing word therefore
    // always fails, even in a row with a limitation.
    void corvinaReadsTheirs()
    {
        QFETCH(QString, file);
        QFETCH(QString, feature);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QFETCH(QString, limitation);
        QFile f(dataFile(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QVERIFY(RtfReader::read(f.readAll(), &doc));
        QVERIFY2(blockWith(doc, word).isValid(), qPrintable(word + " is missing"));
        if (!limitation.isEmpty())
            QEXPECT_FAIL("", qPrintable(limitation), Abort);
        QCOMPARE(observe(doc, feature, word), expected);
    }

    // A 300-page file from LibreOffice, opened and saved by Corvina, has its pages again in
    // LibreOffice: page breaks, sections with their own page and the document's page are kept.
    void longDocumentKeepsItsPages()
    {
        // LibreOffice first turns its own flat ODF into RTF and counts that file's pages. Corvina
        // then reads this RTF and writes it again, and the rewritten file must lay out on the same
        // number of pages. Comparing against LibreOffice's own RTF means the ODF-to-RTF step
        // affects both counts alike.
        if (ExternalReaders::find(ExternalReaders::byName("LibreOffice")).isEmpty())
            QSKIP("soffice (LibreOffice) is not installed; install libreoffice-writer-nogui to run this test");
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QFile source(tmp.filePath("long.fodt"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        // 60 chapters of 52 paragraphs each. The check below requires at least 280 pages, so a
        // count that is too small fails before the round trip.
        source.write(longDocument(60, 52));
        source.close();
        QString error;
        const QString theirs = ExternalReaders::convert(ExternalReaders::byName("LibreOffice"), source.fileName(), "rtf", tmp, &error);
        QVERIFY2(!theirs.isEmpty(), qPrintable(error));
        const int expected = libreOfficePages(theirs, tmp, &error);
        QVERIFY2(expected >= 280, qPrintable(QString::number(expected) + ' ' + error));
        qInfo("LibreOffice lays its own file out on %d pages", expected);

        QFile in(theirs);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QVERIFY(RtfReader::read(in.readAll(), &doc));
        QFile ours(tmp.filePath("ours.rtf"));
        QVERIFY(ours.open(QIODevice::WriteOnly));
        ours.write(RtfWriter::write(&doc));
        ours.close();
        QCOMPARE(libreOfficePages(ours.fileName(), tmp, &error), expected);
    }

    // Each program reads the features from Corvina's file.
    void theyReadOurs_data()
    {
        // Each row names a program, where to look (scope), the word that picks the element and a
        // regular expression for the feature. An empty word with scope Whole searches the whole
        // output. The scope is stored as an int and turned back into a Scope in theyReadOurs.
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("limitation");
        struct Row { const char *feature, *program; Scope scope; const char *word, *pattern, *limitation; };
        const Row rows[] = {
            {"heading 1", "LibreOffice", Paragraph, "Headingone", "^text:style-name=\"Heading_20_1\" text:outline-level=\"1\"", ""},
            {"heading 2", "LibreOffice", Paragraph, "Headingtwo", "text:outline-level=\"2\"", ""},
            {"heading 2", "AbiWord", Paragraph, "Headingtwo", "style=\"[Hh]eading 2\"", ""},
            {"heading 2", "pandoc", Whole, "", "Header\\s+2\\s+\\([^)]*\\)\\s+\\[\\s*Str \"Headingtwo\"", ""},
            {"small caps", "LibreOffice", Run, "smallcapsword", "fo:font-variant=\"small-caps\"", ""},
            {"small caps", "AbiWord", Run, "smallcapsword", "font-variant:\\s*small-caps", "AbiWord 3.0 reads no \\scaps"},
            {"small caps", "pandoc", Whole, "", "SmallCaps\\s*\\[\\s*Str \"smallcapsword\"", ""},
            {"all caps", "LibreOffice", Run, "uppercaseword", "fo:text-transform=\"uppercase\"", ""},
            {"all caps", "AbiWord", Run, "uppercaseword", "text-transform:\\s*uppercase", "AbiWord 3.0 reads no \\caps"},
            // pandoc has no capitals mark; it capitalises the text itself.
            {"all caps", "pandoc", Whole, "", "Str \"UPPERCASEWORD\"", ""},
            {"double underline", "LibreOffice", Run, "doubleword", "style:text-underline-type=\"double\"", ""},
            {"double underline", "AbiWord", Run, "doubleword", "double", "AbiWord has no double underline"},
            {"double underline", "pandoc", Whole, "", "Double\\w*\\s*\\[\\s*Str \"doubleword\"", "pandoc has one kind of underline"},
            {"wave underline", "LibreOffice", Run, "waveword", "style:text-underline-style=\"wave\"", ""},
            {"wave underline", "AbiWord", Run, "waveword", "wav", "AbiWord has one kind of underline"},
            {"wave underline", "pandoc", Whole, "", "Wave\\w*\\s*\\[\\s*Str \"waveword\"", "pandoc has one kind of underline"},
            {"dotted underline", "LibreOffice", Run, "dottedword", "style:text-underline-style=\"dotted\"", ""},
            {"dashed underline", "LibreOffice", Run, "dashword", "style:text-underline-style=\"dash\"", ""},
            // Where the kind is lost the text stays underlined.
            {"underline of any kind", "AbiWord", Run, "dashword", "text-decoration:[^;]*underline", ""},
            {"underline of any kind", "pandoc", Whole, "", "Underline\\s*\\[\\s*Str \"dashword\"", ""},
            {"punctuation after a mark", "LibreOffice", Whole, "", ">,boldpunct<", ""},
            {"punctuation after a mark", "AbiWord", Whole, "", ">,boldpunct<", ""},
            {"punctuation after a mark", "pandoc", Whole, "", "Strong\\s*\\[\\s*Str \",boldpunct\"", ""},
            {"right to left", "LibreOffice", Paragraph, "rtlword", "style:writing-mode=\"rl-tb\"", ""},
            {"right to left", "AbiWord", Paragraph, "rtlword", "dom-dir:rtl", ""},
            {"right to left", "pandoc", Whole, "", "\\(\"dir\"\\s*,\\s*\"rtl\"\\)", "pandoc's RTF reader keeps no paragraph direction"},
            {"space before and after", "LibreOffice", Paragraph, "spacedword", "fo:margin-top=\"0\\.16\\d*in\" fo:margin-bottom=\"0\\.33\\d*in\"", ""},
            {"space before and after", "AbiWord", Paragraph, "spacedword", "(?=.*margin-top:0\\.16)(?=.*margin-bottom:0\\.33)", ""},
            {"line spacing", "LibreOffice", Paragraph, "spacedword", "fo:line-height=\"150%\"", ""},
            {"line spacing", "AbiWord", Paragraph, "spacedword", "line-height:1\\.50*[;\"]|line-height:1\\.50*$", ""},
            {"spacing", "pandoc", Whole, "", "\\(\"style\"\\s*,\\s*\"[^\"]*(line-height|margin)", "pandoc's document tree has no paragraph spacing"},
            {"tab stops", "LibreOffice", Paragraph, "tabword", "style:position=\"3\\.5in\" style:type=\"right\" style:leader-style=\"dotted\".*style:position=\"5in\" style:type=\"center\"", ""},
            {"tab stops", "AbiWord", Paragraph, "tabword", "(?=.*tabstops:[^;]*3\\.50*in/R1)(?=.*tabstops:[^;]*5\\.0*in/C0)", ""},
            {"tab stops", "pandoc", Whole, "", "TabStop", "pandoc's document tree has no tab stops"},
            {"hanging indent", "LibreOffice", Paragraph, "hangword", "fo:margin-left=\"0\\.5in\".*fo:text-indent=\"-0\\.25in\"", ""},
            {"hanging indent", "AbiWord", Paragraph, "hangword", "(?=.*margin-left:0\\.50*in)(?=.*text-indent:-0\\.250*in)", ""},
            {"hanging indent", "pandoc", Whole, "", "\\(\"style\"\\s*,\\s*\"[^\"]*text-indent", "pandoc's document tree has no indents"},
            {"bookmark", "LibreOffice", Whole, "", "<text:bookmark-start text:name=\"target\"/>(<[^>]+>)*Targetword", ""},
            {"bookmark", "AbiWord", Whole, "", "<bookmark type=\"start\" name=\"target\"[^>]*/>(<[^>]+>)*Targetword", ""},
            {"bookmark opening a paragraph", "LibreOffice", Whole, "", "<text:bookmark-start text:name=\"start\"/>(<[^>]+>)*Startword", ""},
            {"bookmark opening a paragraph", "AbiWord", Whole, "", "<bookmark type=\"start\" name=\"start\"[^>]*/>(<[^>]+>)*Startword", "AbiWord moves a bookmark that opens a paragraph to the end of the paragraph before"},
            {"bookmark opening a paragraph", "pandoc", Whole, "", "Span\\s*\\(\\s*\"start\"[^)]*\\)\\s*\\[\\s*Str \"Startword\"", ""},
            {"bookmark", "pandoc", Whole, "", "Span\\s*\\(\\s*\"target\"[^)]*\\)\\s*\\[\\s*Str \"Targetword\"", ""},
            {"internal link", "LibreOffice", Whole, "", "xlink:href=\"#target\"[^>]*>(<[^>]+>)*internalword", ""},
            {"internal link", "AbiWord", Whole, "", "xlink:href=\"#target\"[^>]*>(<[^>]+>)*internalword", ""},
            {"internal link", "pandoc", Whole, "", "\\[\\s*Str \"internalword\"\\s*\\]\\s*\\(\\s*\"#target\"", ""},
            {"link", "LibreOffice", Whole, "", "xlink:href=\"https://example\\.org/x\\?a=1\"[^>]*>(<[^>]+>)*externalword", ""},
            {"link", "AbiWord", Whole, "", "xlink:href=\"https://example\\.org/x\\?a=1\"[^>]*>(<[^>]+>)*externalword", ""},
            {"link", "pandoc", Whole, "", "\\[\\s*Str \"externalword\"\\s*\\]\\s*\\(\\s*\"https://example\\.org/x\\?a=1\"", ""},
            {"page break", "LibreOffice", Paragraph, "pagebreakword", "fo:break-before=\"page\"", ""},
            {"page break", "AbiWord", Whole, "", "<pbr/>(<[^>]+>)*pagebreakword", ""},
            {"page break", "pandoc", Whole, "", "PageBreak|\\\\page", "pandoc's document tree has no page breaks"},
            {"section break", "LibreOffice", Paragraph, "sectionword", "style:master-page-name=\"[^\"]+\"", ""},
            {"section break", "AbiWord", Whole, "", "<section[^>]*>\\s*<p[^>]*>(<[^>]+>)*sectionword", ""},
            {"landscape section", "LibreOffice", Whole, "", "fo:page-width=\"11in\" fo:page-height=\"8\\.5in\"[^>]*style:print-orientation=\"landscape\"", ""},
            {"landscape section", "AbiWord", Whole, "", "orientation=\"landscape\"", "AbiWord has one page orientation per document"},
            {"sections", "pandoc", Whole, "", "\\(\"orientation\"", "pandoc's document tree has no sections or pages"},
            {"title", "LibreOffice", Whole, "", "<dc:title>Interop Title</dc:title>", ""},
            {"title", "AbiWord", Whole, "", "<m key=\"dc.title\">Interop Title</m>", ""},
            {"title", "pandoc", Whole, "", "\"title\"\\s*,\\s*MetaInlines\\s*\\[\\s*Str \"Interop\"\\s*,\\s*Space\\s*,\\s*Str \"Title\"", ""},
            {"author", "LibreOffice", Whole, "", "<meta:initial-creator>Ina Author</meta:initial-creator>", ""},
            {"author", "AbiWord", Whole, "", "<m key=\"dc.creator\">Ina Author</m>", ""},
            {"author", "pandoc", Whole, "", "\"author\"\\s*,\\s*MetaInlines\\s*\\[\\s*Str \"Ina\"", ""},
        };
        // Rows are named "feature: program", so each feature appears once for each program that
        // has a row for it.
        for (const Row &r : rows)
            QTest::addRow("%s: %s", r.feature, r.program) << QString::fromLatin1(r.program) << int(r.scope)
                                                          << QString::fromLatin1(r.word) << QString::fromUtf8(r.pattern)
                                                          << QString::fromUtf8(r.limitation);
    }
    // Skips an uninstalled program first, then requires its stored conversion and the word's
    // presence in it. Only the final pattern match falls under an expected failure.
    void theyReadOurs()
    {
        QFETCH(QString, program);
        QFETCH(int, scope);
        QFETCH(QString, word);
        QFETCH(QString, pattern);
        QFETCH(QString, limitation);
        const ExternalReaders::Reader reader = ExternalReaders::byName(program);
        if (ExternalReaders::find(reader).isEmpty())
            QSKIP(qPrintable(reader.program + " is not installed (Debian package " + reader.package + ")"));
        QVERIFY2(m_converted.contains(program), qPrintable(m_errors.value(program)));
        const QString out = m_converted.value(program);
        if (!word.isEmpty())
            QVERIFY2(out.contains(word), qPrintable(word + " is missing from " + program + "'s reading"));
        const QString piece = scopeOf(program, out, Scope(scope), word);
        // The dot matches newlines because the patterns and scopeOf pieces span several lines of
        // output.
        const QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
        QVERIFY(re.isValid());
        if (!limitation.isEmpty())
            QEXPECT_FAIL("", qPrintable(limitation), Abort);
        // Only the first 2000 characters of the piece are printed, which keeps a failure message
        // short for Whole scope.
        QVERIFY2(re.match(piece).hasMatch(), qPrintable(program + " read: " + piece.left(2000)));
    }
};

QTEST_MAIN(TestRtfInteropFeatures)
#include "tst_rtfinteropfeatures.moc"
