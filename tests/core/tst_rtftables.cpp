// Tables in RTF: read from what LibreOffice, AbiWord and pandoc write, written so that they read
// them back as tables, kept through a round trip of our own, and saved as readable plain text.
#include "core/DocumentIO.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "support/DocQueries.h"
#include "support/ExternalReaders.h"
#include "support/TableQueries.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace TableQueries;

namespace {

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(CORVINA_TEST_DATA "/rtf/tables/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The outer tables of a document, each described, joined by " || ".
QString outline(const QTextDocument &doc)
{
    QStringList all;
    for (const QTextTable *t : outerTables(doc))
        all << describe(t);
    return all.join(" || ");
}

// Only the text of each row, in reading order: what a reader that knows no spans or nested
// tables still keeps.
QString rowTexts(const QTextDocument &doc)
{
    QStringList all;
    for (const QTextTable *t : outerTables(doc)) {
        QStringList rows;
        for (int r = 0; r < t->rows(); ++r) {
            QString row;
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                QTextCursor sel = cell.firstCursorPosition();
                sel.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                row += sel.selectedText();
            }
            row.remove(QRegularExpression(QStringLiteral("[\\s\\x{fdd0}\\x{fdd1}\\x{2029}]")));
            if (!row.isEmpty())
                rows << row;
        }
        all << rows.join(" / ");
    }
    return all.join(" || ");
}

int twips(const QTextLength &l) { return TextFormats::docToTwips(l.rawValue()); }

QList<int> columnTwips(const QTextTable *t)
{
    QList<int> out;
    for (const QTextLength &l : t->format().columnWidthConstraints())
        out << (l.type() == QTextLength::FixedLength ? twips(l) : -1);
    return out;
}

// Each cell's background, borders and spans, for comparing two readings of one table.
QString cellFormats(const QTextDocument &doc)
{
    QStringList out;
    for (const QTextTable *t : tables(doc)) {
        QStringList widths;
        for (int w : columnTwips(t))
            widths << QString::number(w);
        out << QStringLiteral("table %1 align %2").arg(widths.join(',')).arg(int(t->format().alignment()));
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                QString s = QStringLiteral("%1,%2 %3x%4").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan());
                if (f.background().style() != Qt::NoBrush)
                    s += " bg " + f.background().color().name();
                const qreal widthsOf[] = {f.topBorder(), f.leftBorder(), f.bottomBorder(), f.rightBorder()};
                const QBrush brushes[] = {f.topBorderBrush(), f.leftBorderBrush(), f.bottomBorderBrush(), f.rightBorderBrush()};
                for (int side = 0; side < 4; ++side)
                    if (widthsOf[side] > 0)
                        s += QStringLiteral(" b%1 %2 %3").arg(side).arg(TextFormats::docToTwips(widthsOf[side])).arg(brushes[side].color().name());
                out << s;
            }
    }
    return out.join('\n');
}

QTextCharFormat plain()
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    f.setFontPointSize(12);
    return f;
}

QTextTableCellFormat bordered(const QColor &background = QColor())
{
    QTextTableCellFormat f;
    f.setBorder(TextFormats::twipsToDoc(15));
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderBrush(Qt::black);
    if (background.isValid())
        f.setBackground(background);
    return f;
}

// A table as the editor holds one: widths, a column span, a row span, a nested table, shading,
// a thick red border, bold text; then a second, centred table.
void buildTables(QTextDocument *doc)
{
    QTextCursor c(doc);
    c.insertText("Before table", plain());
    QTextTableFormat tf;
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96), QTextLength(QTextLength::FixedLength, 192),
                                  QTextLength(QTextLength::FixedLength, 144)});
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(5);
    tf.setBorderCollapse(true);
    QTextTable *t = c.insertTable(4, 3, tf);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col)
            t->cellAt(r, col).setFormat(bordered(r == 0 && col == 1 ? QColor(0xff, 0xff, 0) : QColor()));
    QTextTableCellFormat thick = bordered();
    thick.setBottomBorder(TextFormats::twipsToDoc(45));
    thick.setBottomBorderBrush(QColor(0xc0, 0, 0));
    t->cellAt(1, 2).setFormat(thick);
    t->mergeCells(1, 0, 1, 2);
    t->mergeCells(2, 0, 2, 1);
    auto put = [&](int r, int col, const QString &text, const QTextCharFormat &f = plain()) {
        t->cellAt(r, col).firstCursorPosition().insertText(text, f);
    };
    QTextCharFormat bold = plain();
    bold.setFontWeight(QFont::Bold);
    put(0, 0, "A1", bold);
    put(0, 1, "B1");
    put(0, 2, "C1");
    put(1, 0, "AB2");
    put(1, 2, "C2");
    put(2, 0, "A34");
    put(2, 1, "B3");
    put(2, 2, "C3");
    put(3, 2, "C4");
    QTextCursor in = t->cellAt(3, 1).firstCursorPosition();
    QTextTableFormat inner = tf;
    inner.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 72), QTextLength(QTextLength::FixedLength, 72)});
    QTextTable *n = in.insertTable(1, 2, inner);
    n->cellAt(0, 0).setFormat(bordered());
    n->cellAt(0, 1).setFormat(bordered());
    n->cellAt(0, 0).firstCursorPosition().insertText("N1", plain());
    n->cellAt(0, 1).firstCursorPosition().insertText("N2", plain());
    QTextCursor after = n->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    after.insertText("B4", plain());

    c.movePosition(QTextCursor::End);
    c.insertText("Between tables", plain());
    QTextTableFormat centred = tf;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 144), QTextLength(QTextLength::FixedLength, 144)});
    QTextTable *t2 = c.insertTable(1, 2, centred);
    t2->cellAt(0, 0).firstCursorPosition().insertText("X1", plain());
    t2->cellAt(0, 1).firstCursorPosition().insertText("Y1", plain());
    c.movePosition(QTextCursor::End);
    c.insertText("After table", plain());
}

const QString Expected = QStringLiteral("A1|B1|C1 / AB2{1x2}|C2 / A34{2x1}|B3|C3 / [N1|N2]/B4|C4 || X1|Y1");
const QString ExpectedRows = QStringLiteral("A1B1C1 / AB2C2 / A34B3C3 / N1N2B4C4 || X1Y1");

bool outsideTables(const QTextDocument &doc, const QString &text)
{
    const QTextBlock b = DocQueries::blockWith(doc, text);
    return b.isValid() && !QTextCursor(b).currentTable();
}

} // namespace

class TestRtfTables : public QObject {
    Q_OBJECT
private slots:
    // What the other programs wrote from the sources in tests/data/rtf/tables comes in as tables.
    void readsOtherProgramsTables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("spansAndNesting"); // the writer keeps them in its RTF
        QTest::addColumn<bool>("bold");            // and the bold of "A1"
        QTest::newRow("LibreOffice") << "libreoffice-tables.rtf" << true << true;
        // AbiWord lost the bold on its HTML import.
        QTest::newRow("AbiWord") << "abiword-tables.rtf" << true << false;
        // pandoc writes no spans and puts a nested table's rows into the outer table.
        QTest::newRow("pandoc") << "pandoc-tables.rtf" << false << true;
    }
    void readsOtherProgramsTables()
    {
        QFETCH(QString, file);
        QFETCH(bool, spansAndNesting);
        QFETCH(bool, bold);
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture(file), &doc));
        if (spansAndNesting)
            QCOMPARE(outline(doc), Expected);
        else
            QCOMPARE(rowTexts(doc), QStringLiteral("A1B1C1 / AB2C2 / A34B3C3 / N1N2 / B4C4 || X1Y1"));
        for (const char *text : {"Before table", "Between tables", "After table"})
            QVERIFY2(outsideTables(doc, text), text);
        QCOMPARE(DocQueries::formatOf(doc, "A1").fontWeight() >= QFont::Bold, bold);
        QVERIFY(DocQueries::formatOf(doc, "B1").fontWeight() < QFont::Bold);
    }

    // Small hand-written tables for the forms the programs above do not write.
    void readsForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no intbl") << QByteArray("\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row after") << "a|b";
        QTest::newRow("merge words across") << QByteArray("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl ab\\cell\\cell c\\cell\\row"
                                                        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl d\\cell e\\cell f\\cell\\row\\pard after")
                                            << "ab{1x2}|c / d|e|f";
        QTest::newRow("cell edges differ") << QByteArray("\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
                                                       "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row\\pard after")
                                           << "a|b{1x2} / c|d|e";
        QTest::newRow("span down and across") << QByteArray("\\trowd\\clvmgf\\cellx2000\\cellx3000\\intbl ab\\cell c\\cell\\row"
                                                          "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl x\\cell y\\cell z\\cell\\row"
                                                          "\\trowd\\clvmgf\\clmgf\\cellx1000\\clvmgf\\clmrg\\cellx2000\\cellx3000\\intbl p\\cell\\cell q\\cell\\row"
                                                          "\\trowd\\clvmrg\\clmgf\\cellx1000\\clvmrg\\clmrg\\cellx2000\\cellx3000\\intbl\\cell\\cell r\\cell\\row\\pard after")
                                              << "ab{1x2}|c / x|y|z / p{2x2}|q / r";
        QTest::newRow("paragraphs in a cell") << QByteArray("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\par b\\cell c\\par\\cell\\row\\pard after") << "a/b|c";
        QTest::newRow("text after the last cell") << QByteArray("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\row\\pard after") << "a|b";
        QTest::newRow("nested, Word's order") << QByteArray("\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell"
                                                          "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
                                                          "\\pard\\intbl\\itap2 n3\\nestcell n4\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                                                          "\\pard\\intbl b\\cell\\trowd\\cellx3000\\cellx6000\\row\\pard after")
                                              << "a|[n1|n2 / n3|n4]/b";
    }
    void readsForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1\\ansi " + body + "}", &doc));
        QCOMPARE(outline(doc), expected);
        QVERIFY(outsideTables(doc, "after"));
    }

    // \clshdng lays a share of the pattern colour over the background.
    void readsShading()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;\\red255\\green255\\blue255;}"
                                "\\trowd\\clcfpat1\\clcbpat2\\clshdng2500\\cellx1000\\clcbpat1\\cellx2000"
                                "\\intbl a\\cell b\\cell\\row}", &doc));
        QCOMPARE(cellWith(doc, "a").format().toTableCellFormat().background().color().rgb(), QColor(191, 191, 255).rgb());
        QCOMPARE(cellWith(doc, "b").format().toTableCellFormat().background().color().rgb(), QColor(0, 0, 255).rgb());
    }

    // A bookmark inside a cell names that cell's text, also after a table earlier in the file;
    // one that crosses the table's edge costs its name, never text.
    void bookmarksInCells()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1\\ansi before \\par"
                                "\\trowd\\cellx1000\\cellx2000\\intbl one\\cell "
                                "x {\\*\\bkmkstart mark}two{\\*\\bkmkend mark} y\\cell\\row"
                                "\\pard after {\\*\\bkmkstart out}here{\\*\\bkmkend out} "
                                "{\\*\\bkmkstart cross}end\\par"
                                "\\trowd\\cellx1000\\intbl in{\\*\\bkmkend cross}\\cell\\row}", &doc));
        auto named = [&doc](const QString &name) {
            QString text;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().anchorNames().contains(name))
                        text += it.fragment().text();
            return text;
        };
        QCOMPARE(named("mark"), QString("two"));
        QCOMPARE(named("out"), QString("here"));
        QVERIFY(doc.toPlainText().contains("in"));
        QVERIFY(doc.toPlainText().contains("end"));
    }

    // LibreOffice's file has widths, borders, shading and a centred table.
    void readsCellFormatting()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture("libreoffice-tables.rtf"), &doc));
        const QList<QTextTable *> outer = outerTables(doc);
        QCOMPARE(outer.size(), 2);
        QCOMPARE(columnTwips(outer[0]), (QList<int>{1440, 2880, 2160}));
        QCOMPARE(columnTwips(outer[1]), (QList<int>{2160, 2160}));
        QVERIFY(outer[1]->format().alignment() & Qt::AlignHCenter);
        QVERIFY(!(outer[0]->format().alignment() & Qt::AlignHCenter));

        const QTextTableCellFormat b1 = cellWith(doc, "B1").format().toTableCellFormat();
        QCOMPARE(b1.background().color(), QColor(0xff, 0xff, 0));
        QCOMPARE(cellWith(doc, "A1").format().toTableCellFormat().background().style(), Qt::NoBrush);
        const QTextTableCellFormat c2 = cellWith(doc, "C2").format().toTableCellFormat();
        QCOMPARE(TextFormats::docToTwips(c2.bottomBorder()), 50);
        QCOMPARE(c2.bottomBorderBrush().color(), QColor(0xff, 0, 0));
        QCOMPARE(TextFormats::docToTwips(c2.topBorder()), 10);
        QCOMPARE(c2.topBorderBrush().color(), QColor(0, 0, 0));
        QCOMPARE(c2.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        QCOMPARE(DocQueries::formatOf(doc, "C2").foreground().color(), QColor(0xc0, 0, 0));
    }

    // Read, written, read again: the same tables with the same cells, spans and formats.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("file"); // empty: the table built here
        QTest::newRow("built") << QString();
        QTest::newRow("LibreOffice") << "libreoffice-tables.rtf";
        QTest::newRow("AbiWord") << "abiword-tables.rtf";
        QTest::newRow("pandoc") << "pandoc-tables.rtf";
    }
    void roundTrip()
    {
        QFETCH(QString, file);
        QTextDocument first;
        if (file.isEmpty())
            buildTables(&first);
        else
            QVERIFY(RtfReader::read(fixture(file), &first));
        QVERIFY(!outerTables(first).isEmpty());
        QTextDocument second;
        QVERIFY(RtfReader::read(RtfWriter::write(&first), &second));
        QCOMPARE(outline(second), outline(first));
        QCOMPARE(cellFormats(second), cellFormats(first));
        QTextDocument third;
        QVERIFY(RtfReader::read(RtfWriter::write(&second), &third));
        QCOMPARE(DocQueries::fingerprint(third), DocQueries::fingerprint(second));
        QCOMPARE(RtfWriter::write(&third), RtfWriter::write(&second));
    }

    // Our RTF read back by LibreOffice, AbiWord and pandoc (as HTML), cell by cell.
    void otherProgramsReadOurTables_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("spansAndNesting");
        QTest::addColumn<bool>("shading");
        QTest::newRow("LibreOffice") << "LibreOffice" << true << true;
        QTest::newRow("AbiWord") << "AbiWord" << true << true;
        // pandoc's RTF reader knows no spans, nested tables or cell formats.
        QTest::newRow("pandoc") << "pandoc" << false << false;
    }
    void otherProgramsReadOurTables()
    {
        QFETCH(QString, reader);
        QFETCH(bool, spansAndNesting);
        QFETCH(bool, shading);
        const ExternalReaders::Reader r = ExternalReaders::byName(reader);
        if (ExternalReaders::find(r).isEmpty())
            QSKIP(qPrintable(r.program + " is not installed; install " + r.package + " to run this test"));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QTextDocument doc;
        buildTables(&doc);
        QCOMPARE(outline(doc), Expected);
        const QString path = tmp.filePath("tables.rtf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RtfWriter::write(&doc));
        f.close();

        QTextDocument back;
        QString error, html;
        QVERIFY2(ExternalReaders::readBack(r, path, tmp, &back, &error, &html), qPrintable(error));
        // LibreOffice's style sheet says "p { background: transparent }", which Qt's HTML
        // reader puts on the table cells too, over their bgcolor.
        html.remove(QRegularExpression(QStringLiteral("background:\\s*transparent;?")));
        back.setHtml(html);
        if (spansAndNesting)
            QCOMPARE(outline(back), Expected);
        else
            QCOMPARE(rowTexts(back), ExpectedRows);
        for (const char *text : {"Before table", "Between tables", "After table"})
            QVERIFY2(outsideTables(back, text), text);
        QVERIFY(DocQueries::formatOf(back, "A1").fontWeight() >= QFont::Bold);
        if (shading) {
            QCOMPARE(cellWith(back, "B1").format().toTableCellFormat().background().color(), QColor(0xff, 0xff, 0));
            QCOMPARE(cellWith(back, "C1").format().toTableCellFormat().background().style(), Qt::NoBrush);
        }
    }

    // Saved as plain text a table stays readable: cells between tabs, a row to a line.
    void plainText()
    {
        QTextDocument doc;
        buildTables(&doc);
        FileFormat format = FileFormat::plainText();
        format.lineBreak = FileFormat::LineBreak::CrLf;
        const QString text = QString::fromUtf8(DocumentIO::encode(&doc, format));
        QCOMPARE(text, QStringLiteral("Before table\r\n"
                                      "A1\tB1\tC1\r\n"
                                      "AB2\t\tC2\r\n"
                                      "A34\tB3\tC3\r\n"
                                      "\tN1 N2 B4\tC4\r\n"
                                      "Between tables\r\n"
                                      "X1\tY1\r\n"
                                      "After table"));
    }
};

QTEST_MAIN(TestRtfTables)
#include "tst_rtftables.moc"
