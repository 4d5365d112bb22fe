/*
 * Builds the dialog's date and time strings from QLocale formats and fixed patterns. segments
 * splits a locale format into quoted literals and unquoted field runs. editUnquoted can then
 * rewrite fields (dropping the zone, widening the year), and separatorAfter can find a separator,
 * both without touching quoted text. Fixed patterns go through format, which has its own token
 * scanner. entries drops fractions of seconds first, then calls each form in the dialog's order.
 */
#include "core/DateTimeForms.h"

#include <QList>
#include <QRegularExpression>
#include <initializer_list>

namespace {

// A Qt format string cut into unquoted stretches and quoted literals (quotes kept).
struct Segment {
    QString text;
    bool quoted = false;
};

// "d 'de' MMMM" splits into "d ", the quoted "'de'" and " MMMM". An unclosed quote runs to the end
// of the string.
QList<Segment> segments(const QString &fmt)
{
    QList<Segment> out;
    qsizetype i = 0;
    while (i < fmt.size()) {
        Segment s;
        if (fmt[i] == u'\'') {
            s.quoted = true;
            qsizetype j = i + 1;
            while (j < fmt.size()) {
                if (fmt[j] == u'\'') {
                    if (j + 1 < fmt.size() && fmt[j + 1] == u'\'') {
                        j += 2; // a doubled quote is a literal quote
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The end includes the closing quote, or stops at the end of the string when there is
            // none.
            const qsizetype end = qMin(j + 1, fmt.size());
            s.text = fmt.mid(i, end - i);
            i = end;
        } else {
            const qsizetype j = fmt.indexOf(u'\'', i);
            const qsizetype end = j < 0 ? fmt.size() : j;
            s.text = fmt.mid(i, end - i);
            i = end;
        }
        out.append(s);
    }
    return out;
}

QString editUnquoted(const QString &fmt, const QRegularExpression &re, const QString &with)
{
    QString out;
    for (Segment s : segments(fmt)) {
        if (!s.quoted)
            s.text.replace(re, with);
        out += s.text;
    }
    // Trimming drops blanks left at either end when a field at an edge is removed.
    return out.trimmed();
}

// The literal that follows the first field made of one of `letters`.
QString separatorAfter(const QString &fmt, QStringView letters, const QString &fallback)
{
    for (const Segment &s : segments(fmt)) {
        if (s.quoted)
            continue;
        qsizetype i = 0;
        while (i < s.text.size() && !letters.contains(s.text[i]))
            ++i;
        if (i == s.text.size())
            continue;
        const QChar field = s.text[i];
        // Skips the whole run of the field's letter. In "dd.MM.yyyy" the run "dd" ends at the '.',
        // and the separator is "." up to the next letter.
        while (i < s.text.size() && s.text[i] == field)
            ++i;
        qsizetype j = i;
        while (j < s.text.size() && !s.text[j].isLetter())
            ++j;
        // Only the first unquoted segment holding such a field is used. A field followed at once
        // by a letter or by the segment's end gives the fallback.
        return j > i ? s.text.mid(i, j - i) : fallback;
    }
    return fallback;
}

// Pads to two digits without cutting: 5 gives "05", 123 stays "123".
QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Newer locale data puts a narrow no-break space before AM/PM; the document code page has
// none, so write an ordinary blank.
QString plainBlanks(QString s) { return s.replace(QChar(0x202F), u' '); }

QDateTime wholeSeconds(const QDateTime &dt)
{
    QDateTime out = dt;
    // Rebuilding the time from hour, minute and second drops the milliseconds.
    out.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return out;
}

} // namespace

QString DateTimeForms::dateSeparator(const QLocale &locale)
{
    // Some short forms (the C locale's "d MMM yyyy") only leave a blank between the fields;
    // "16 12 26" reads as no date at all, so those get the plain slash.
    const QString sep = separatorAfter(locale.dateFormat(QLocale::ShortFormat), u"dMy", QStringLiteral("/"));
    // For "d MMM yyyy" the separator found is " ", which trims to empty and becomes "/".
    return sep.trimmed().isEmpty() ? QStringLiteral("/") : sep;
}

QString DateTimeForms::timeSeparator(const QLocale &locale)
{
    return separatorAfter(locale.timeFormat(QLocale::ShortFormat), u"hH", QStringLiteral(":"));
}

QString DateTimeForms::longTime(const QTime &t, const QLocale &locale)
{
    // The locale's long form names the time zone; the classic long time form does not.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    // The pattern removes each run of t together with the blanks before it, so "h:mm:ss t" becomes
    // "h:mm:ss".
    return plainBlanks(locale.toString(t, editUnquoted(locale.timeFormat(QLocale::LongFormat), zone, {})));
}

QString DateTimeForms::shortTime(const QTime &t, const QLocale &locale)
{
    return two(t.hour()) + timeSeparator(locale) + two(t.minute());
}

QString DateTimeForms::mediumTime(const QTime &t, const QLocale &locale)
{
    // Hour 0 reads as 12 and hour 13 as 1; AM or PM follows the 24-hour value.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return two(h12) + timeSeparator(locale) + two(t.minute()) + u' '
        + (t.hour() < 12 ? locale.amText() : locale.pmText());
}

QString DateTimeForms::generalDate(const QDateTime &dt, const QLocale &locale)
{
    const QTime t = dt.time();
    // A time of exactly midnight shows the date alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return shortDate(dt.date(), locale);
    return shortDate(dt.date(), locale) + u' ' + longTime(t, locale);
}

QString DateTimeForms::longDate(const QDate &d, const QLocale &locale)
{
    return plainBlanks(locale.toString(d, QLocale::LongFormat));
}

QString DateTimeForms::mediumDate(const QDate &d, const QLocale &locale)
{
    // The year is cut to two digits: 2024 gives "24".
    return two(d.day()) + u'-' + locale.standaloneMonthName(d.month(), QLocale::ShortFormat) + u'-'
        + two(d.year() % 100);
}

QString DateTimeForms::shortDate(const QDate &d, const QLocale &locale)
{
    // Short forms with a two-digit year are widened to four digits, as desktop short dates are.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    const QString fmt = editUnquoted(locale.dateFormat(QLocale::ShortFormat), twoDigitYear,
                                     QStringLiteral("yyyy"));
    return plainBlanks(locale.toString(d, fmt));
}

QString DateTimeForms::format(QStringView pattern, const QDateTime &dt, const QLocale &locale)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false; // "mm" after an hour field means minutes
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = pattern.sliced(i);
        // "mm" means minutes only while an hour field has come since the last day or year field;
        // "ss" does not reset that. For 5 March 2024, "dd/mm/yyyy" gives "05/03/2024" with the
        // locale's separator, while "hh-mm-ss" gives minutes.
        if (rest.startsWith(u"dd")) {
            out += two(d.day());
            afterHour = false;
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            out += afterHour ? two(t.minute()) : two(d.month());
            i += 2;
        } else if (rest.startsWith(u"yyyy")) {
            out += QString::number(d.year()).rightJustified(4, u'0');
            afterHour = false;
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            out += two(d.year() % 100);
            afterHour = false;
            i += 2;
        } else if (rest.startsWith(u"hh")) {
            out += two(t.hour());
            afterHour = true;
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += two(t.second());
            i += 2;
        } else if (rest.front() == u'/') {
            // Each slash re-reads the locale's short date format to find the separator.
            out += dateSeparator(locale);
            ++i;
        } else {
            // Any other character, including a lone letter such as "d", is copied as it stands.
            out += rest.front();
            ++i;
        }
    }
    return out;
}

QStringList DateTimeForms::entries(const QDateTime &now, const QLocale &locale)
{
    const QDateTime dt = wholeSeconds(now);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QStringList out{
        longTime(t, locale),  shortTime(t, locale), mediumTime(t, locale), generalDate(dt, locale),
        longDate(d, locale),  mediumDate(d, locale), shortDate(d, locale), shortDate(d, locale),
    };
    // Eight named forms plus these nine patterns make the seventeen of Count.
    for (QStringView p : std::initializer_list<QStringView>{u"dd - mm - yyyy", u"dd-mm-yy", u"dd/mm/yy", u"dd/mm/yyyy", u"dd/mm", u"dd",
                          u"hh-mm-ss", u"hh.mm.ss", u"hh-mm"})
        out << format(p, dt, locale);
    return out;
}
