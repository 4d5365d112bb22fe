/*
 * Implements a text-based pocket calculator. Numbers live as text: the current entry is the
 * accumulator until an operator is pending, then the operand. Each key reads the entry with
 * toNumber and writes it back with toText, or with typedForm while a decimal is being typed. op
 * and equals call carryOut to combine accumulator and operand. Any failure goes through fail,
 * which shows the error text and clears all three strings. m_startNew makes the next digit discard
 * the previous calculation.
 */
#include "core/Calculator.h"

#include <cmath>
#include <cstdlib>

std::optional<double> Calculator::toNumber(const QString &text)
{
    // Blanks are removed first, so " 1 2" reads as 12.
    QString s;
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        // Only ASCII digits count; digits of other scripts end the number.
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Text with no digits, such as "" or "-.", gives 0 without calling strtod.
    if (mantissa == 0)
        return 0.0;
    // A D exponent is rewritten as E for strtod, and only when a digit follows: "2E" and "2E+"
    // both stop before the E and read 2.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && s[j].isDigit()) {
            s[i] = 'E';
            i = j;
            digits();
        }
    }
    // Anything after the number is cut off, so "12abc" reads 12.
    const QByteArray number = s.left(i).toLatin1();
    const double v = std::strtod(number.constData(), nullptr);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString Calculator::toText(double value)
{
    if (value == 0)
        value = 0;   // no "-0"
    const QString digits = QString::asprintf("%.15G", value);
    // "%.15G" rounds to 15 significant digits and switches to exponent form for extreme
    // magnitudes; 0.5 becomes " 0.5".
    return value < 0 ? digits : ' ' + digits;
}

// While a number with one decimal point is typed, its digits after the point stay as typed
// ("1.0" does not fold back to "1"). nullopt when the text is not such a plain number.
std::optional<QString> Calculator::typedForm(const QString &text)
{
    const QString t = text.trimmed();
    if (t.count('.') != 1)
        return std::nullopt;
    const bool negative = t.startsWith('-');
    const QString body = negative ? t.mid(1) : t;
    const qsizetype dot = body.indexOf('.');
    const QString whole = body.left(dot), fraction = body.mid(dot + 1);
    for (QChar c : whole + fraction)
        if (!c.isDigit() || c.unicode() >= 128)
            return std::nullopt;
    // Leading zeros do not count toward the 15 digits: "0.000123" has three. Longer input falls
    // back to toNumber and toText rounding.
    QString significant = whole + fraction;
    while (significant.startsWith('0'))
        significant.remove(0, 1);
    if (significant.size() > 15)
        return std::nullopt;
    // The whole part is normalised: "007.5" gives " 7.5", and ".5" gives " 0.5".
    const QString wholeText = whole.isEmpty() ? QStringLiteral("0") : QString::number(whole.toULongLong());
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + wholeText + '.' + fraction;
}

void Calculator::fail()
{
    m_display = ErrorText;
    m_accumulator.clear();
    m_operand.clear();
    m_pending.clear();
}

void Calculator::digit(int d)
{
    if (m_startNew) {
        m_accumulator.clear();
        m_operand.clear();
        m_pending.clear();
        m_startNew = false;
    }
    QString &e = entry();
    const QString typed = e + QString::number(d);
    // Entry " 1." plus digit 0 gives " 1.0", which typedForm keeps. Through toNumber it would fold
    // to " 1". Entries without a point, such as " 12" plus 3, go through toNumber to " 123".
    if (auto kept = typedForm(typed)) {
        e = *kept;
    } else {
        const auto v = toNumber(typed);
        if (!v) {
            fail();
            return;
        }
        e = toText(*v);
    }
    m_display = e;
}

void Calculator::point()
{
    QString &e = entry();
    e += '.';
    m_display = e;
}

void Calculator::pi()
{
    QString &e = entry();
    e = PiText;
    m_display = e;
}

void Calculator::signChange()
{
    QString &e = entry();
    const auto v = toNumber(e);
    if (!v) {
        fail();
        return;
    }
    e = toText(-*v);
    m_display = e;
    // A digit typed after a sign change starts a new calculation rather than extending the negated
    // number.
    m_startNew = true;
}

bool Calculator::carryOut()
{
    // With no pending operator there is nothing to combine, and the accumulator stands as the
    // result.
    if (m_pending.isEmpty())
        return true;
    const auto a = toNumber(m_accumulator), b = toNumber(m_operand);
    if (!a || !b) {
        fail();
        return false;
    }
    double r = 0;
    switch (m_pending.at(0).unicode()) {
    case '+': r = *a + *b; break;
    case '-': r = *a - *b; break;
    case '*': r = *a * *b; break;
    case '/':
        // Division by zero goes to the error state. So do non-finite results: pow(-8, 0.5) is NaN.
        if (*b == 0) {
            fail();
            return false;
        }
        r = *a / *b;
        break;
    case '^': r = std::pow(*a, *b); break;
    }
    if (!std::isfinite(r)) {
        fail();
        return false;
    }
    // The result becomes the left operand for the next operator. Keys 2 + 3 * 4 = give 5 when * is
    // pressed and 20 at =.
    m_accumulator = toText(r);
    m_operand.clear();
    return true;
}

void Calculator::op(QChar o)
{
    if (!carryOut())
        return;
    m_display = m_accumulator;
    m_pending = QString(o);
    m_startNew = false;
}

void Calculator::equals()
{
    if (!carryOut())
        return;
    m_display = m_accumulator;
    m_pending.clear();
    // After =, the next digit clears the result and starts afresh.
    m_startNew = true;
}

void Calculator::clear()
{
    m_accumulator.clear();
    m_operand.clear();
    m_pending.clear();
    m_display = QStringLiteral("0");
}
