#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The seventeen ready-made forms of the date-and-time dialog, for one moment and one locale.
// Named forms follow the locale; patterns use two-digit fields and the locale's date separator.
class DateTimeForms {
public:
    static constexpr int Count = 17;

    // In the dialog's order: long time, short time, medium time, general date, long date,
    // medium date, short date, the date the default way, then the patterns "dd - mm - yyyy",
    // "dd-mm-yy", "dd/mm/yy", "dd/mm/yyyy", "dd/mm", "dd", "hh-mm-ss", "hh.mm.ss", "hh-mm".
    // Seconds are whole: fractions of `now` are dropped.
    static QStringList entries(const QDateTime &now, const QLocale &locale);

    // The named forms.
    static QString longTime(const QTime &t, const QLocale &locale);   // the locale's, no zone
    static QString shortTime(const QTime &t, const QLocale &locale);  // 24-hour hours:minutes
    static QString mediumTime(const QTime &t, const QLocale &locale); // "02:07 PM"
    static QString generalDate(const QDateTime &dt, const QLocale &locale);
    static QString longDate(const QDate &d, const QLocale &locale);
    static QString mediumDate(const QDate &d, const QLocale &locale); // "05-Mar-24"
    static QString shortDate(const QDate &d, const QLocale &locale);  // four-digit year

    // Pattern tokens: dd day, mm month (minutes after hh), yyyy / yy year, hh 24-hour hour,
    // ss seconds, all two-digit but yyyy; "/" is the locale's date separator; the rest as is.
    static QString format(QStringView pattern, const QDateTime &dt, const QLocale &locale);

    // Separators as the locale's short forms use them ("/" and ":" when none is found; a date
    // separator of blanks alone counts as none).
    static QString dateSeparator(const QLocale &locale);
    static QString timeSeparator(const QLocale &locale);
};
