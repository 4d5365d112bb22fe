#include "core/GotoLine.h"

#include <QTest>

using Option = GotoLine::Option;
Q_DECLARE_METATYPE(GotoLine::Option)

// Lines of "abcd\r\nefgh\r\nij" start at 0, 6 and 12; the caret is on the second line.
static int lineIndex(int line)
{
    static const int starts[] = {0, 6, 12};
    if (line == -1)
        return starts[1];
    return line >= 0 && line < 3 ? starts[line] : -1;
}

class TestGotoLine : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("2.4") << 2.4 << 2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("whole") << 7.0 << 7.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(GotoLine::roundHalfEven(value), rounded);
    }

    void go_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Option>("option");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("position"); // -1: a message instead
        QTest::addColumn<QString>("message");
        const QString invalid = "Invalid line number";
        const QString nan = "Please type a number";
        QTest::newRow("line 1") << "en_US" << Option::Line << "1" << 0 << "";
        QTest::newRow("last line") << "en_US" << Option::Line << "3" << 12 << "";
        QTest::newRow("beyond last line") << "en_US" << Option::Line << "4" << -1 << invalid;
        QTest::newRow("0 is the caret's line") << "en_US" << Option::Line << "0" << 6 << "";
        QTest::newRow("2.5 goes to 3") << "en_US" << Option::Line << "2.5" << 12 << "";
        QTest::newRow("3.5 goes to 3") << "en_US" << Option::Line << "3.5" << 12 << "";
        QTest::newRow("1.5 goes to 1") << "en_US" << Option::Line << "1.5" << 0 << "";
        QTest::newRow("0.5 goes to 1") << "en_US" << Option::Line << "0.5" << 0 << "";
        QTest::newRow("0.4 is the caret's line") << "en_US" << Option::Line << "0.4" << 6 << "";
        QTest::newRow("blanks around") << "en_US" << Option::Line << " 2 " << 6 << "";
        QTest::newRow("letters") << "en_US" << Option::Line << "abc" << -1 << nan;
        QTest::newRow("empty") << "en_US" << Option::Line << "" << -1 << nan;
        QTest::newRow("negative") << "en_US" << Option::Line << "-1" << -1 << invalid;
        QTest::newRow("huge") << "en_US" << Option::Line << "1e30" << -1 << invalid;
        QTest::newRow("German comma") << "de_DE" << Option::Line << "2,5" << 12 << "";
        QTest::newRow("German letters") << "de_DE" << Option::Line << "zwei" << -1 << nan;
        QTest::newRow("start ignores the box") << "en_US" << Option::Start << "abc" << 0 << "";
        QTest::newRow("end") << "en_US" << Option::End << "" << 14 << "";
    }
    void go()
    {
        QFETCH(QString, locale);
        QFETCH(Option, option);
        QFETCH(QString, input);
        QFETCH(int, position);
        QFETCH(QString, message);
        const GotoLine::Outcome o = GotoLine::go(option, input, QLocale(locale), lineIndex, 14);
        QCOMPARE(o.position.value_or(-1), position);
        QCOMPARE(o.message, message);
    }

    void endOfEmptyDocument()
    {
        const GotoLine::Outcome o = GotoLine::go(Option::End, {}, QLocale::c(), lineIndex, 0);
        QCOMPARE(o.position.value_or(-1), 0);
    }

    void lineNumberIsZeroBased()
    {
        QCOMPARE(GotoLine::lineNumber("1", QLocale::c()).value_or(99), 0.0);
        QCOMPARE(GotoLine::lineNumber("0", QLocale::c()).value_or(99), -1.0);
        QVERIFY(!GotoLine::lineNumber("x1", QLocale::c()).has_value());
    }

    void enabling_data()
    {
        QTest::addColumn<Option>("option");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("inputEnabled");
        QTest::addColumn<bool>("goEnabled");
        QTest::newRow("line, empty") << Option::Line << "" << true << false;
        QTest::newRow("line, typed") << Option::Line << "x" << true << true;
        QTest::newRow("start, empty") << Option::Start << "" << false << true;
        QTest::newRow("end, empty") << Option::End << "" << false << true;
    }
    void enabling()
    {
        QFETCH(Option, option);
        QFETCH(QString, input);
        QFETCH(bool, inputEnabled);
        QFETCH(bool, goEnabled);
        QCOMPARE(GotoLine::inputEnabled(option), inputEnabled);
        QCOMPARE(GotoLine::goEnabled(option, input), goEnabled);
    }
};

QTEST_GUILESS_MAIN(TestGotoLine)
#include "tst_gotoline.moc"
