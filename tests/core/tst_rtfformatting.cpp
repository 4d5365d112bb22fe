// Paragraph, character and page properties, bookmarks and the document's information: read
// from RTF, written back, read again, and kept while the text is edited.
#include "core/PageBreaks.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "core/TextPositions.h"
#include "support/DocQueries.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace DocQueries;

namespace {

QByteArray wrap(const QByteArray &body)
{
    // Gives a minimal header around a body. The stylesheet serves the heading rows: s2 carries an
    // outline level, s3 is named like a heading, and cs4 is a character style with a heading-like
    // name. The body is placed before the closing brace.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
           "{\\stylesheet{\\s0 Normal;}{\\s1 Normal Indent;}{\\s2\\outlinelevel1 Title Two;}"
           "{\\s3\\sbasedon0 Heading 3;}{\\*\\cs4 heading 4;}}\n"
           + body + "}";
}

// Read, and read again from what the writer made of it.
void readTwice(const QByteArray &rtf, QTextDocument *first, QTextDocument *second)
{
    // A failed QVERIFY here ends only this helper, and the test reads whatever the documents hold.
    QVERIFY(RtfReader::read(rtf, first));
    // The second document is read from the writer's output, so every check made on both documents
    // covers a full round trip.
    QVERIFY(RtfReader::read(RtfWriter::write(first), second));
}

} // namespace

class TestRtfFormatting : public QObject {
    Q_OBJECT
private slots:
    // An invalid QVariant in the expected column means the property must be absent. Lengths are in
    // layout units of 15 twips each, so 240 twips is 16.0.
    void paragraphProperties_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("expected");
        const int dir = QTextFormat::LayoutDirection;
        // \rtlpar sets RightToLeft, which the test also checks against the block's resolved text
        // direction.
        QTest::newRow("rtlpar") << QByteArray("\\pard\\rtlpar X\\par") << dir << QVariant(int(Qt::RightToLeft));
        // The file's word wins over the direction of the first letter.
        QTest::newRow("ltrpar before Hebrew") << QByteArray("\\pard\\ltrpar \\u1513?\\u1500? X\\par") << dir
                                              << QVariant(int(Qt::LeftToRight));
        // Where the text already goes the file's way nothing is stored.
        QTest::newRow("ltrpar before Latin") << QByteArray("\\pard\\ltrpar X latin\\par") << dir << QVariant();
        // Unlike \ltrpar before Latin, a right-to-left word against Latin text is stored, since it
        // differs from the text's own direction.
        QTest::newRow("rtlpar before Latin") << QByteArray("\\pard\\rtlpar X latin\\par") << dir
                                             << QVariant(int(Qt::RightToLeft));
        QTest::newRow("space before") << QByteArray("\\pard\\sb240 X\\par") << int(QTextFormat::BlockTopMargin) << QVariant(16.0);
        QTest::newRow("space after") << QByteArray("\\pard\\sa120 X\\par") << int(QTextFormat::BlockBottomMargin) << QVariant(8.0);
        // \slmult1 makes \sl a multiple of single spacing: 360 / 240 = 1.5 lines, kept as a
        // proportional height of 150 percent.
        QTest::newRow("one and a half lines") << QByteArray("\\pard\\sl360\\slmult1 X\\par") << int(QTextFormat::LineHeight)
                                              << QVariant(150.0);
        QTest::newRow("proportional") << QByteArray("\\pard\\sl360\\slmult1 X\\par") << int(QTextFormat::LineHeightType)
                                      << QVariant(int(QTextBlockFormat::ProportionalHeight));
        // A negative \sl with \slmult0 means an exact height: 300 twips / 15 = 20 units, of type
        // FixedHeight.
        QTest::newRow("exactly") << QByteArray("\\pard\\sl-300\\slmult0 X\\par") << int(QTextFormat::LineHeight) << QVariant(20.0);
        QTest::newRow("exactly kind") << QByteArray("\\pard\\sl-300\\slmult0 X\\par") << int(QTextFormat::LineHeightType)
                                      << QVariant(int(QTextBlockFormat::FixedHeight));
        // A positive \sl with \slmult0 is a minimum height.
        QTest::newRow("at least") << QByteArray("\\pard\\sl450\\slmult0 X\\par") << int(QTextFormat::LineHeightType)
                                  << QVariant(int(QTextBlockFormat::MinimumHeight));
        // 720 twips / 15 = 48 units of left margin, and -360 / 15 = -24 units of first-line
        // indent.
        QTest::newRow("hanging indent left") << QByteArray("\\pard\\li720\\fi-360 X\\par") << int(QTextFormat::BlockLeftMargin)
                                             << QVariant(48.0);
        QTest::newRow("hanging indent first") << QByteArray("\\pard\\li720\\fi-360 X\\par") << int(QTextFormat::TextIndent)
                                              << QVariant(-24.0);
        const int heading = QTextFormat::HeadingLevel;
        // RTF outline levels count from 0 and HeadingLevel counts from 1, so \outlinelevel0 gives
        // 1 and style s2's \outlinelevel1 gives 2.
        QTest::newRow("outline level word") << QByteArray("\\pard\\outlinelevel0 X\\par") << heading << QVariant(1);
        QTest::newRow("style's outline level") << QByteArray("\\pard\\s2 X\\par") << heading << QVariant(2);
        // s3 has no outline level, and its level 3 comes from the "Heading 3" name.
        QTest::newRow("style named heading") << QByteArray("\\pard\\s3 X\\par") << heading << QVariant(3);
        QTest::newRow("other style") << QByteArray("\\pard\\s1 X\\par") << heading << QVariant();
        // cs4 is a character style, so its heading-like name must not make a heading.
        QTest::newRow("character style is no heading") << QByteArray("\\pard\\s4 X\\par") << heading << QVariant();
        // Level 9 is body text in RTF and stores no heading level.
        QTest::newRow("body text level") << QByteArray("\\pard\\outlinelevel9 X\\par") << heading << QVariant();
        // \pard resets the paragraph style, so X does not inherit s2 from the paragraph before it.
        QTest::newRow("pard ends heading") << QByteArray("\\pard\\s2 Y\\par\\pard X\\par") << heading << QVariant();
        // \pagebb, a \page between paragraphs and a \page inside one all leave
        // PageBreak_AlwaysBefore on the block that holds X.
        QTest::newRow("pagebb") << QByteArray("\\pard A\\par\\pard\\pagebb X\\par") << int(QTextFormat::PageBreakPolicy)
                                << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
        QTest::newRow("page between paragraphs") << QByteArray("\\pard A\\par\\page\\pard X\\par")
                                                 << int(QTextFormat::PageBreakPolicy)
                                                 << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
        QTest::newRow("page inside a paragraph") << QByteArray("\\pard A\\page X\\par") << int(QTextFormat::PageBreakPolicy)
                                                 << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
        QTest::newRow("no break") << QByteArray("\\pard A\\par\\pard X\\par") << int(QTextFormat::PageBreakPolicy) << QVariant();
    }
    // Both the first read and the reread must carry the expected value. Writing both must then
    // give identical RTF, so the writer's output is stable on a second pass.
    void paragraphProperties()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, property);
        QFETCH(QVariant, expected);
        QTextDocument doc, back;
        readTwice(wrap(body), &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            const QTextBlock b = blockWith(*d, "X");
            QVERIFY(b.isValid());
            QCOMPARE(b.blockFormat().property(property), expected);
            if (property == QTextFormat::LayoutDirection && expected.isValid())
                QCOMPARE(int(b.textDirection()), expected.toInt());
        }
        QCOMPARE(RtfWriter::write(&back), RtfWriter::write(&doc));
    }

    // tabStops reads six tab stops with alignments and leaders from one paragraph, in both the
    // first read and the reread.
    void tabStops()
    {
        QTextDocument doc, back;
        readTwice(wrap("\\pard\\tqr\\tldot\\tx5000\\tqc\\tx7000\\tqdec\\tlhyph\\tx8010\\tlul\\tx8505\\tleq\\tx9000"
                       "\\tlth\\tx9600 A\\tab B\\tab C\\par"),
                  &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            const QTextBlockFormat f = blockWith(*d, "A").blockFormat();
            const QList<QTextOption::Tab> tabs = f.tabPositions();
            // Six tab stops are given, so six must come out.
            QCOMPARE(tabs.size(), 6);
            const QList<std::pair<int, QTextOption::TabType>> expected{
                {5000, QTextOption::RightTab}, {7000, QTextOption::CenterTab}, {8010, QTextOption::DelimiterTab},
                {8505, QTextOption::LeftTab},  {9000, QTextOption::LeftTab},   {9600, QTextOption::LeftTab}};
            for (int i = 0; i < tabs.size(); ++i) {
                // Positions are compared in twips. 5000 twips is 333.33 units, so the check relies
                // on docToTwips giving back exactly 5000.
                QCOMPARE(TextFormats::docToTwips(tabs[i].position), expected[i].first);
                QCOMPARE(tabs[i].type, expected[i].second);
            }
            // A \tqdec decimal stop becomes a DelimiterTab on '.'.
            QCOMPARE(tabs[2].delimiter, QChar('.'));
            // Leaders are kept one character per tab, in order: dot, none (space), hyphen,
            // underline, equals, and 't' for \tlth.
            QCOMPARE(f.stringProperty(TextFormats::TabLeadersProperty), QString(". -_=t"));
        }
    }

    // Underline kinds that have no Qt style are drawn with the nearest style and keep their RTF
    // word in UnderlineKindProperty. Kinds that have a Qt style (dotted, dashes, wave) keep
    // nothing.
    void characterProperties_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("capitalization");
        QTest::addColumn<int>("underline");
        QTest::addColumn<QByteArray>("kept"); // the RTF word kept beside Qt's style
        const int none = QTextCharFormat::NoUnderline, single = QTextCharFormat::SingleUnderline;
        const int mixed = QFont::MixedCase;
        QTest::newRow("small caps") << QByteArray("\\scaps") << int(QFont::SmallCaps) << none << QByteArray();
        QTest::newRow("all caps") << QByteArray("\\caps") << int(QFont::AllUppercase) << none << QByteArray();
        QTest::newRow("caps off") << QByteArray("\\caps\\caps0") << mixed << none << QByteArray();
        QTest::newRow("single") << QByteArray("\\ul") << mixed << single << QByteArray();
        // Double, words-only and thick all draw as a single underline and remember their own word.
        QTest::newRow("double") << QByteArray("\\uldb") << mixed << single << QByteArray("uldb");
        QTest::newRow("words only") << QByteArray("\\ulw") << mixed << single << QByteArray("ulw");
        QTest::newRow("thick") << QByteArray("\\ulth") << mixed << single << QByteArray("ulth");
        QTest::newRow("dotted") << QByteArray("\\uld") << mixed << int(QTextCharFormat::DotLine) << QByteArray();
        QTest::newRow("dashed") << QByteArray("\\uldash") << mixed << int(QTextCharFormat::DashUnderline) << QByteArray();
        QTest::newRow("dash dot") << QByteArray("\\uldashd") << mixed << int(QTextCharFormat::DashDotLine) << QByteArray();
        QTest::newRow("dash dot dot") << QByteArray("\\uldashdd") << mixed << int(QTextCharFormat::DashDotDotLine)
                                      << QByteArray();
        QTest::newRow("wave") << QByteArray("\\ulwave") << mixed << int(QTextCharFormat::WaveUnderline) << QByteArray();
        // Thick dotted and double wave draw as dots and a wave but keep their word as well.
        QTest::newRow("thick dotted") << QByteArray("\\ulthd") << mixed << int(QTextCharFormat::DotLine) << QByteArray("ulthd");
        QTest::newRow("double wave") << QByteArray("\\ululdbwave") << mixed << int(QTextCharFormat::WaveUnderline)
                                     << QByteArray("ululdbwave");
        QTest::newRow("ulnone ends it") << QByteArray("\\uldb\\ulnone") << mixed << none << QByteArray();
        QTest::newRow("plain ends it") << QByteArray("\\scaps\\uldb\\plain") << mixed << none << QByteArray();
    }
    // The word applies inside a group, so "after", which follows the group, must show that the
    // group's end restored no underline.
    void characterProperties()
    {
        QFETCH(QByteArray, word);
        QFETCH(int, capitalization);
        QFETCH(int, underline);
        QFETCH(QByteArray, kept);
        QTextDocument doc, back;
        readTwice(wrap("\\pard before {" + word + " marked} after\\par"), &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            const QTextCharFormat f = formatOf(*d, "marked");
            QCOMPARE(int(f.fontCapitalization()), capitalization);
            QCOMPARE(int(f.underlineStyle()), underline);
            QCOMPARE(f.property(TextFormats::UnderlineKindProperty).toByteArray(), kept);
            QCOMPARE(int(formatOf(*d, "after").underlineStyle()), int(QTextCharFormat::NoUnderline));
        }
    }

    // Typing inside a double-underlined word keeps it double; turning the underline off and on
    // again in the editor gives a plain single one.
    void underlineKindThroughEditing()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read(wrap("\\pard {\\uldb double}\\par"), &doc));
        QTextCursor c(&doc);
        c.setPosition(blockWith(doc, "double").position() + 3);
        c.insertText("XYZ");
        QVERIFY(RtfWriter::write(&doc).contains("\\uldb douXYZble}"));
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat off;
        off.setFontUnderline(false);
        // Turning the underline off over the whole block must remove every underline word from the
        // output.
        c.mergeCharFormat(off);
        QVERIFY(!RtfWriter::write(&doc).contains("\\ul"));
        QTextCharFormat on;
        on.setUnderlineStyle(QTextCharFormat::DashUnderline);
        // A new underline style set by merging must be written as itself, and the kept double kind
        // must not come back.
        c.mergeCharFormat(on);
        const QByteArray rtf = RtfWriter::write(&doc);
        QVERIFY2(rtf.contains("\\uldash douXYZble}") && !rtf.contains("\\uldb"), rtf.constData());
    }

    // sections checks what each \sect\sectd gives the first block of the new section, and the page
    // size and margins the document keeps.
    void sections()
    {
        QTextDocument doc, back;
        readTwice(wrap("\\paperw11906\\paperh16838\\margl1134\\margr1000\\margt900\\margb800\\sectd\\pgwsxn11906\\pghsxn16838 "
                       "\\pard One\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\pard Two\\par\\pard Three\\par"
                       "\\sect\\sectd\\sbknone\\pard Four\\par"),
                  &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            const QTextBlockFormat one = blockWith(*d, "One").blockFormat(), two = blockWith(*d, "Two").blockFormat();
            const QTextBlockFormat three = blockWith(*d, "Three").blockFormat(), four = blockWith(*d, "Four").blockFormat();
            // The first section has its page width but no break before it.
            QCOMPARE(one.intProperty(TextFormats::SectionPageWidthProperty), 11906);
            QVERIFY(!one.boolProperty(TextFormats::SectionLandscapeProperty));
            QVERIFY(!(one.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
            // The first block after \sect is marked as a section start. Unless \sbknone is given,
            // it also starts a new page.
            QVERIFY(two.boolProperty(TextFormats::SectionStartProperty));
            QVERIFY(two.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            QVERIFY(two.boolProperty(TextFormats::SectionLandscapeProperty));
            QCOMPARE(two.intProperty(TextFormats::SectionPageWidthProperty), 16838);
            QCOMPARE(two.intProperty(TextFormats::SectionPageHeightProperty), 11906);
            // Section properties sit only on a section's first block, so the next paragraph,
            // Three, carries none.
            QVERIFY(!three.hasProperty(TextFormats::SectionStartProperty));
            QVERIFY(!three.hasProperty(TextFormats::SectionLandscapeProperty));
            QVERIFY(!(three.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
            // \sbknone: a new section on the same page.
            QVERIFY(four.boolProperty(TextFormats::SectionStartProperty));
            QVERIFY(!(four.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
            // The document-wide page words are stored as one list in the order paperw, paperh,
            // margl, margr, margt, margb.
            QCOMPARE(d->property(TextFormats::DocumentPageProperty).value<QList<int>>(),
                     (QList<int>{11906, 16838, 1134, 1000, 900, 800, 0}));
        }
        const QByteArray rtf = RtfWriter::write(&back);
        // The writer puts the section words right before the \pard of the section's first block.
        // Exactly two breaks are written, and the first section gets none.
        QVERIFY(rtf.contains("\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\n\\pard"));
        QVERIFY(rtf.contains("\\sect\\sectd\\sbknone\n\\pard"));
        QCOMPARE(rtf.count("\\sect\\"), 2);
    }

    // bookmarksAndInternalLinks covers an internal link and three bookmarks: one around text, one
    // empty and one across two paragraphs.
    void bookmarksAndInternalLinks()
    {
        QTextDocument doc, back;
        readTwice(wrap("\\pard Go {\\field{\\*\\fldinst{ HYPERLINK \\\\l \"aim\" }}{\\fldrslt {there}}} now\\par"
                       "\\pard {\\*\\bkmkstart aim}The target{\\*\\bkmkend aim} and {\\*\\bkmkstart point}{\\*\\bkmkend point}P"
                       "\\par\\pard {\\*\\bkmkstart long}first\\par\\pard second{\\*\\bkmkend long} rest\\par"),
                  &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            // The field instruction HYPERLINK \l "aim" is read as an internal link, "#aim".
            QCOMPARE(formatOf(*d, "there").anchorHref(), QString("#aim"));
            QCOMPARE(formatOf(*d, "The target").anchorNames(), QStringList{"aim"});
            QVERIFY(formatOf(*d, " and ").anchorNames().isEmpty());
            // An empty bookmark attaches to the character that follows it.
            QCOMPARE(formatOf(*d, "P").anchorNames(), QStringList{"point"});
            QCOMPARE(formatOf(*d, "first").anchorNames(), QStringList{"long"});
            // A bookmark across two paragraphs names the text in both blocks. The writer still
            // joins it back into one start and one end.
            QCOMPARE(formatOf(*d, "second").anchorNames(), QStringList{"long"});
            QVERIFY(formatOf(*d, " rest").anchorNames().isEmpty());
        }
        const QByteArray rtf = RtfWriter::write(&back);
        QVERIFY(rtf.contains("HYPERLINK \\\\l \"aim\""));
        QCOMPARE(rtf.count("{\\*\\bkmkstart long}"), 1);
        QCOMPARE(rtf.count("{\\*\\bkmkend long}"), 1);
    }

    void documentInformation()
    {
        QTextDocument doc, back;
        readTwice(wrap("{\\info{\\title Caf\\'e9 {\\b report}}{\\author Ann \\u1488?Author}{\\company X}{\\creatim\\yr2020}}"
                       "\\pard Body\\par"),
                  &doc, &back);
        for (const QTextDocument *d : {&doc, &back}) {
            QCOMPARE(d->metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Café report"));
            QCOMPARE(d->property(TextFormats::DocumentAuthorProperty).toString(), QStringLiteral("Ann \u05D0Author"));
            // The info group's text must not reach the body.
            QCOMPARE(d->toPlainText(), QString("Body"));
        }
        // A file without them clears what the last one said.
        QVERIFY(RtfReader::read(wrap("\\pard Other\\par"), &back));
        QVERIFY(back.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        QVERIFY(back.property(TextFormats::DocumentAuthorProperty).toString().isEmpty());
        QVERIFY(!RtfWriter::write(&back).contains("\\info"));
    }

    // Every control word in the body ends with a space or the next word or group, never with
    // punctuation, and link instructions stand in a group of their own: the forms pandoc reads.
    void writtenFormsEveryReaderTakes()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f, bold;
        bold.setFontWeight(QFont::Bold);
        // Each character follows a plain "w" and begins a bold run, so the writer must end \b
        // right before that character.
        for (const char *s : {",", ".", "(", ")", ";", ":", "!", "?", "'", "\"", "-", "*", "1", " "}) {
            c.insertText("w", f);
            c.insertText(QString::fromLatin1(s) + "x", bold);
        }
        // The tab is written as a control word directly followed by letters, so it also needs its
        // ending space.
        c.insertText("\ttab,", f);
        QTextCharFormat link;
        TextFormats::makeLink(link, "https://example.org/");
        c.insertText("link", link);
        const QByteArray rtf = RtfWriter::write(&doc);
        // The search starts at the first \pard to leave the header out.
        const qsizetype body = rtf.indexOf("\\pard");
        // Matches a control word glued to punctuation. Letters, digits and the hyphen are left out
        // of the lookahead, so backtracking into the word or its number cannot make a match.
        const QRegularExpression glued(QStringLiteral(R"(\\[a-z]+(-?\d+)?(?=[^ \\{}\r\na-z0-9-]))"));
        const auto m = glued.match(QString::fromLatin1(rtf.mid(body)));
        QVERIFY2(!m.hasMatch(), qPrintable(m.captured(0) + " in " + rtf.mid(body)));
        // For example, the comma after "w" must come out as \b followed by a space.
        QVERIFY(rtf.contains("\\b ,x}"));
        QVERIFY(rtf.contains("{\\*\\fldinst{ HYPERLINK \"https://example.org/\" }}"));
    }

    // headingsAreDeclared checks that a heading written by the writer is declared in the
    // stylesheet and used by its paragraph.
    void headingsAreDeclared()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextBlockFormat h;
        h.setHeadingLevel(2);
        c.setBlockFormat(h);
        c.insertText("Heading");
        const QByteArray rtf = RtfWriter::write(&doc);
        // Heading level 2 is declared as style s2 with the zero-based \outlinelevel1, based on and
        // followed by style 0.
        QVERIFY(rtf.contains("{\\s2\\outlinelevel1\\sbasedon0\\snext0 heading 2;}"));
        // The paragraph resets its formatting with \plain before naming the style.
        QVERIFY(rtf.contains("\\pard\\plain\\s2\\outlinelevel1"));
        // Only the levels that are used get declared.
        QVERIFY(!rtf.contains("heading 1;"));
    }

    // Print and preview lay out a plain copy of the text after the page header: the breaks go
    // to the same paragraphs of the copy.
    void breaksCarriedToACopy()
    {
        QTextDocument doc;
        // \page makes Two start a page. \pagebb before Four, with no \pard, applies to Four's
        // paragraph, and \line keeps "wrapped" in Two's block.
        QVERIFY(RtfReader::read(wrap("\\pard One\\par\\page\\pard Two\\line wrapped\\par\\pard Three\\par\\pagebb Four\\par"), &doc));
        QTextDocument copy;
        // The header is 20 characters, counting each CR LF as two.
        const QString header = "Header\r\nline two\r\n\r\n";
        QTextCursor(&copy).insertText(TextPositions::toDocumentText(header + TextPositions::externalText(&doc)));
        // The breaks are found by the header's length and must land on the copy's blocks for Two
        // and Four, never on a header line.
        PageBreaks::carry(&doc, &copy, int(header.size()));
        QStringList starts;
        for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
            if (PageBreaks::startsPage(b))
                starts << b.text();
        QCOMPARE(starts, (QStringList{"Two\u2028wrapped", "Four"}));
    }
};

QTEST_MAIN(TestRtfFormatting)
#include "tst_rtfformatting.moc"
