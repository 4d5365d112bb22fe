#include "core/MarginThumb.h"
#include "core/PageCodes.h"
#include "core/PageGeometry.h"
#include "core/PageSettings.h"
#include "core/PaperSizeName.h"

#include <QLocale>
#include <QTest>

using MarginThumb::Side;

class TestPageSettings : public QObject {
    Q_OBJECT
private slots:
    void paperNames_data();
    void paperNames();
    void everyCodeHasAName();
    void pageCodes_data();
    void pageCodes();
    void fileNameOfPath();
    void limits_data();
    void limits();
    void check_data();
    void check();
    void thumbFrame();
    void marginsResetTo25();
    void printRectFromSheetEdges();
    void zoomSizes();
    void scrollRanges();
};

void TestPageSettings::paperNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    const QList<std::pair<int, const char *>> rows = {
        {1, "Letter, 8 1/2 x 11 in."}, {2, "Letter Small, 8 1/2 x 11 in."}, {3, "Tabloid, 11 x 17 in."},
        {4, "Ledger, 17 x 11 in."}, {5, "Legal, 8 1/2 x 14 in."}, {6, "Statement, 5 1/2 x 8 1/2 in."},
        {7, "Executive, 7 1/2 x 10 1/2 in."}, {8, "A3, 297 x 420 mm"}, {9, "A4, 210 x 297 mm"},
        {10, "A4 Small, 210 x 297 mm"}, {11, "A5, 148 x 210 mm"}, {12, "B4, 250 x 354 mm"},
        {13, "B5, 182 x 257 mm"}, {14, "Folio, 8 1/2 x 13 in."}, {15, "Quarto, 215 x 275 mm"},
        {16, "10 x 14 in."}, {17, "11 x 17 in."}, {18, "Note, 8 1/2 x 11 in."},
        {19, "Envelope #9, 3 7/8 x 8 7/8 in."}, {20, "Envelope #10, 4 1/8 x 9 1/2 in."},
        {21, "Envelope #11, 4 1/2 x 10 3/8 in."}, {22, "Envelope #12, 4 1/2 x 11 in."},
        {23, "Envelope #14, 5 x 11 1/2 in."}, {24, "C size sheet"}, {25, "D size sheet"},
        {26, "E size sheet"}, {27, "Envelope DL, 110 x 220 mm"}, {28, "Envelope C3, 324 x 458 mm"},
        {29, "Envelope C4, 229 x 324 mm"}, {30, "Envelope C5, 162 x 229 mm"},
        {31, "Envelope C6, 114 x 162 mm"}, {32, "Envelope C65, 114 x 229 mm"},
        {33, "Envelope B4, 250 x 353 mm"}, {34, "Envelope B5, 176 x 250 mm"},
        {35, "Envelope B6, 176 x 125 mm"}, {36, "Envelope, 110 x 230 mm"},
        {37, "Envelope Monarch, 3 7/8 x 7 1/2 in."}, {38, "Envelope, 3 5/8 x 6 1/2 in."},
        {39, "U.S. Standard Fanfold, 14 7/8 x 11 in."}, {40, "German Standard Fanfold, 8 1/2 x 12 in."},
        {41, "German Legal Fanfold, 8 1/2 x 13 in."}, {42, "Unknown format"}, {49, "Unknown format"},
        {50, "Letter Extra"}, {51, "Legal Extra"}, {52, "52"}, {53, "A4 Extra"}, {54, "Unknown format"},
        {63, "Unknown format"}, {64, "A5 Extra"}, {65, "B5 Extra"}, {66, "Unknown format"},
        {255, "Unknown format"}, {256, "User-defined"}, {257, "Commercial, 210 x 270 mm"},
        {258, "Foolscap, 203 x  330 mm"}, {259, "Legal Small, 8,5 x 13 in."}, {260, "Tabloid Extra"},
        {261, "A5 Tranverse"}, {262, "B5 Tranverse Extra"}, {263, "B5 Tranverse"},
        {264, "Unknown format"}, {265, "A4 Tranverse"}, {266, "A4 Tranverse Extra"}, {267, "Large"},
        {268, "268"}, {0, "0"},
    };
    for (const auto &[code, name] : rows)
        QTest::newRow(qPrintable(QString::number(code))) << QString::number(code) << QString(name);
}

void TestPageSettings::paperNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(PaperSizeName(code), name);
}

void TestPageSettings::everyCodeHasAName()
{
    // Only 52 and codes past the table fall back to their number.
    for (int code = 1; code <= 267; ++code) {
        const QString name = PaperSizeName(QString::number(code));
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(code)));
        QCOMPARE(name == QString::number(code), code == 52);
    }
}

void TestPageSettings::pageCodes_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    const QString date = QLocale::system().toString(QDate(2026, 3, 7), "dd MMMM yyyy");
    QTest::newRow("name") << "^N" << "/docs/Report.rtf" << "Report.rtf";
    QTest::newRow("lower name") << "^n!" << "/docs/Report.rtf" << "Report.rtf!";
    QTest::newRow("path") << "^P and ^p" << "/docs/Report.rtf" << "/docs/Report.rtf and /docs/Report.rtf";
    QTest::newRow("untitled") << "^N" << "Untitled:3" << "Untitled:3";
    QTest::newRow("date") << "^D|^d" << "x" << date + "|" + date;
    QTest::newRow("time") << "^T ^t" << "x" << "09:05 09:05";
    QTest::newRow("other caret") << "^X ^a ^^ ^" << "x" << "^X ^a ^^ ^";
    // The name is put in before the dates are, so a code inside it is replaced too.
    QTest::newRow("code in name") << "^N" << "/tmp/a^Db.rtf" << "a" + date + "b.rtf";
    // Times come after dates: a "^T" a date brings is not there, but one in a path is.
    QTest::newRow("time in path") << "^P" << "/x/^T" << "/x/09:05";
    QTest::newRow("lines") << "^N\r\n^T" << "/a/b" << "b\r\n09:05";
}

void TestPageSettings::pageCodes()
{
    QFETCH(QString, templ);
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 41));
    QCOMPARE(PageCodes::ExpandPageCodes(templ, caption, now), expected);
}

void TestPageSettings::fileNameOfPath()
{
    QCOMPARE(PageCodes::FileNameOfPath("/home/u/a.rtf"), QString("a.rtf"));
    QCOMPARE(PageCodes::FileNameOfPath("a.rtf"), QString("a.rtf"));
    QCOMPARE(PageCodes::FileNameOfPath("/home/u/"), QString());
    QCOMPARE(PageCodes::ComposedText("H", "T", "F"), QString("H\r\n\r\nT\r\n\r\nF"));
}

void TestPageSettings::limits_data()
{
    QTest::addColumn<int>("twipsAcross");
    QTest::addColumn<int>("twipsDown");
    QTest::addColumn<int>("mmAcross");
    QTest::addColumn<int>("mmDown");
    QTest::addColumn<double>("limitAcross");
    QTest::addColumn<double>("limitDown");
    // A4 as a printer reports it (11906 x 16838 twips) and as the dialog divides it.
    QTest::newRow("A4") << 11906 << 16838 << 209 << 295 << 73.0 << 103.0;
    QTest::newRow("Letter") << 12240 << 15840 << 215 << 278 << 75.0 << 97.5;
    QTest::newRow("no page") << 0 << 0 << 0 << 0 << 0.0 << 0.0;
}

void TestPageSettings::limits()
{
    QFETCH(int, twipsAcross);
    QFETCH(int, twipsDown);
    QFETCH(int, mmAcross);
    QFETCH(int, mmDown);
    QFETCH(double, limitAcross);
    QFETCH(double, limitDown);
    QCOMPARE(MarginThumb::pageMM(twipsAcross), mmAcross);
    QCOMPARE(MarginThumb::pageMM(twipsDown), mmDown);
    QCOMPARE(MarginThumb::limit(mmAcross), limitAcross);
    QCOMPARE(MarginThumb::limit(mmDown), limitDown);
}

void TestPageSettings::check_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("pageMM");
    QTest::addColumn<bool>("tooBig");
    QTest::addColumn<QString>("newBox");
    QTest::addColumn<int>("stored");   // -1: nothing stored
    QTest::newRow("A4 25 left") << "25" << 209 << false << "" << 25;
    QTest::newRow("A4 73 left") << "73" << 209 << false << "" << 73;
    QTest::newRow("A4 74 left") << "74" << 209 << true << "73" << -1;
    QTest::newRow("A4 104 top") << "104" << 295 << true << "103" << -1;
    QTest::newRow("Letter 99 top") << "99" << 278 << true << "97.5" << -1;
    QTest::newRow("Letter 97.5 top") << "97.5" << 278 << false << "" << 98;
    QTest::newRow("72.5 to even") << "72.5" << 278 << false << "" << 72;
    QTest::newRow("empty") << "" << 209 << false << "" << 0;
    QTest::newRow("pasted letters") << "abc" << 209 << false << "" << 0;
    QTest::newRow("digits then letters") << "12mm" << 209 << false << "" << 12;
    QTest::newRow("over 327 mm") << "400" << 209 << true << "73" << -1;
    QTest::newRow("huge pasted") << "99999999999999999999" << 295 << true << "103" << -1;
}

void TestPageSettings::check()
{
    QFETCH(QString, box);
    QFETCH(int, pageMM);
    QFETCH(bool, tooBig);
    QFETCH(QString, newBox);
    QFETCH(int, stored);
    const auto c = MarginThumb::check(box, pageMM);
    QCOMPARE(c.tooBig, tooBig);
    if (tooBig)
        QCOMPARE(c.boxText, newBox);
    QCOMPARE(c.store.has_value(), stored >= 0);
    if (stored >= 0)
        QCOMPARE(int(*c.store), stored);
}

void TestPageSettings::thumbFrame()
{
    QCOMPARE(MarginThumb::limitMessage(Side::Top),
             QString("Top margin bigger than 35% of page height or overlapping! Adjusting."));
    QCOMPARE(MarginThumb::limitMessage(Side::Right),
             QString("Right margin bigger than 35% of page width or overlapping! Adjusting."));
    // 25 mm on A4: 12 % across, 8 % down.
    QCOMPARE(MarginThumb::percent(25, 209), 12);
    QCOMPARE(MarginThumb::percent(25, 295), 8);
    const QRectF f = MarginThumb::frame(1335, 1935, 12, 12, 8, 8);
    QCOMPARE(f.left(), 160.2);
    QCOMPARE(f.top(), 154.8);
    QCOMPARE(f.width(), 1335 - 2 * 160.2);
    // An empty box draws the frame on the thumbnail's edge.
    QCOMPARE(MarginThumb::frame(1335, 1935, 0, 0, 0, 0), QRectF(0, 0, 1335, 1935));
    // Values too large for the percentage still draw, inside the thumbnail.
    QCOMPARE(MarginThumb::percent(40000, 209), 100);
    QCOMPARE(MarginThumb::frame(100, 100, 100, 100, 0, 0).width(), 0.0);
}

void TestPageSettings::marginsResetTo25()
{
    PageSettings s;
    s.LeftMargin = 3;
    s.BottomMargin = 0;
    s.HeaderText = "^N";
    s.resetMargins();
    QCOMPARE(s.LeftMargin, qint16(25));
    QCOMPARE(s.BottomMargin, qint16(25));
    QCOMPARE(s.HeaderText, QString("^N"));
    QCOMPARE(PageSettings::twips(25), 1425);
}

void TestPageSettings::printRectFromSheetEdges()
{
    // A4 sheet with 5 mm unprintable strips; 25 mm margins are 1425 twips from the edges.
    const QRect rc = PageGeometry::printTextRect(11906, 16838, 283, 283, 1425, 1425, 1425, 1425);
    QCOMPARE(rc.left(), 1425 - 283);
    QCOMPARE(rc.top(), 1425 - 283);
    QCOMPARE(rc.left() + rc.width(), 11906 - 1425 - 283);
    QCOMPARE(rc.top() + rc.height(), 16838 - 1425 - 283);
}

void TestPageSettings::zoomSizes()
{
    const QSize full(794, 1123);
    QCOMPARE(PageGeometry::zoomSize(2, full), full);
    QCOMPARE(PageGeometry::zoomSize(1, full), QSize(972, 1375));
    QVERIFY(qAbs(PageGeometry::zoomSize(1, full).width() / 794.0 - 1.2247) < 0.001);
    QCOMPARE(PageGeometry::zoomSize(3, full), QSize(596, 842));
    QCOMPARE(PageGeometry::zoomSize(4, full), QSize(397, 562));   // 561.5 to even
    QCOMPARE(PageGeometry::zoomSize(5, full), QSize(198, 281));   // 198.5 to even
    QCOMPARE(PageGeometry::zoomSize(0, full), QSize(0, 0));
    QCOMPARE(PageGeometry::zoomSize(6, full), QSize(0, 0));
}

void TestPageSettings::scrollRanges()
{
    const auto big = PageGeometry::scrollRange(1375, 400);
    QCOMPARE(big.maximum, 975);
    QCOMPARE(big.largeStep, 99);   // 97.5 to even, plus 1
    QCOMPARE(big.smallStep, 11);
    const auto small = PageGeometry::scrollRange(281, 400);
    QCOMPARE(small.maximum, 0);
    QCOMPARE(PageGeometry::centredLeft(600, 198), 201);
}

QTEST_APPLESS_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
