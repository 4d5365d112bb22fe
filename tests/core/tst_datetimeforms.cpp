#include "core/DateTimeForms.h"

#include <QTest>

// 5 March 2024, 14:07:09 (a Tuesday).
static QDateTime fixedClock()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 640));
}

class TestDateTimeForms : public QObject {
    Q_OBJECT
private slots:
    void entries_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << "en_US"
                                 << QStringList{"2:07:09 PM", "14:07", "02:07 PM", "3/5/2024 2:07:09 PM",
                                                "Tuesday, March 5, 2024", "05-Mar-24", "3/5/2024", "3/5/2024",
                                                "05 - 03 - 2024", "05-03-24", "05/03/24", "05/03/2024", "05/03",
                                                "05", "14-07-09", "14.07.09", "14-07"};
        QTest::newRow("German") << "de_DE"
                                << QStringList{"14:07:09", "14:07", "02:07 PM", "05.03.2024 14:07:09",
                                               "Dienstag, 5. M\u00e4rz 2024", "05-M\u00e4r-24", "05.03.2024",
                                               "05.03.2024", "05 - 03 - 2024", "05-03-24", "05.03.24",
                                               "05.03.2024", "05.03", "05", "14-07-09", "14.07.09", "14-07"};
    }
    void entries()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        const QStringList got = DateTimeForms::entries(fixedClock(), QLocale(locale));
        QCOMPARE(got.size(), DateTimeForms::Count);
        for (int i = 0; i < DateTimeForms::Count; ++i)
            QCOMPARE(QStringLiteral("%1: %2").arg(i + 1).arg(got[i]),
                     QStringLiteral("%1: %2").arg(i + 1).arg(expected[i]));
    }

    void mediumTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("morning") << QTime(9, 5, 3) << "09:05 AM";
        QTest::newRow("half past midnight") << QTime(0, 30) << "12:30 AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        QTest::newRow("evening") << QTime(23, 59, 59) << "11:59 PM";
    }
    void mediumTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(DateTimeForms::mediumTime(time, QLocale("en_US")), text);
    }

    void generalDateAtMidnightIsDateAlone()
    {
        const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
        QCOMPARE(DateTimeForms::generalDate(midnight, QLocale("en_US")), QStringLiteral("3/5/2024"));
        QCOMPARE(DateTimeForms::entries(midnight, QLocale("en_US")).at(3), QStringLiteral("3/5/2024"));
        const QDateTime second(QDate(2024, 3, 5), QTime(0, 0, 1));
        QCOMPARE(DateTimeForms::generalDate(second, QLocale("en_US")), QStringLiteral("3/5/2024 12:00:01 AM"));
    }

    void separators_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("English") << "en_US" << "/" << ":";
        QTest::newRow("German") << "de_DE" << "." << ":";
        QTest::newRow("Finnish") << "fi_FI" << "." << ".";
        QTest::newRow("Swedish") << "sv_SE" << "-" << ":";
        QTest::newRow("Japanese") << "ja_JP" << "/" << ":";
        // Its short date only has blanks between the fields: no separator of its own.
        QTest::newRow("C") << "C" << "/" << ":";
    }

    // Entries 11 to 13 with the locale's separator, or "/" when it has none.
    void slashPatterns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("C") << "C" << QStringList{"05/03/24", "05/03/2024", "05/03"};
        QTest::newRow("English") << "en_US" << QStringList{"05/03/24", "05/03/2024", "05/03"};
        QTest::newRow("German") << "de_DE" << QStringList{"05.03.24", "05.03.2024", "05.03"};
        QTest::newRow("Dutch") << "nl_NL" << QStringList{"05-03-24", "05-03-2024", "05-03"};
    }
    void slashPatterns()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        QCOMPARE(DateTimeForms::entries(fixedClock(), QLocale(locale)).mid(10, 3), expected);
    }
    void separators()
    {
        QFETCH(QString, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(DateTimeForms::dateSeparator(QLocale(locale)), date);
        QCOMPARE(DateTimeForms::timeSeparator(QLocale(locale)), time);
    }

    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("mm after day is month") << "dd mm" << "05 03";
        QTest::newRow("mm after hour is minutes") << "hh mm" << "14 07";
        QTest::newRow("mm after year is month") << "yyyy mm" << "2024 03";
        QTest::newRow("separator") << "dd/mm/yy" << "05.03.24";
        QTest::newRow("literals kept") << "[dd] - x" << "[05] - x";
        QTest::newRow("seconds") << "ss" << "09";
        QTest::newRow("empty") << "" << "";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(DateTimeForms::format(pattern, fixedClock(), QLocale("de_DE")), text);
    }
};

QTEST_GUILESS_MAIN(TestDateTimeForms)
#include "tst_datetimeforms.moc"
