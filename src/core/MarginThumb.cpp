#include "core/MarginThumb.h"

#include <QRegularExpression>
#include <cmath>

namespace MarginThumb {

QString sideName(Side side)
{
    switch (side) {
    case Side::Left: return QStringLiteral("Left");
    case Side::Right: return QStringLiteral("Right");
    case Side::Top: return QStringLiteral("Top");
    case Side::Bottom: return QStringLiteral("Bottom");
    }
    return QString();
}

bool isAcross(Side side) { return side == Side::Left || side == Side::Right; }

qint64 roundDiv(qint64 n, qint64 d)
{
    if (d == 0)
        return 0;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    qint64 q = n / d;
    qint64 r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

qint64 roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return qint64(std::nearbyint(v));
}

int pageMM(int twips) { return int(roundDiv(twips, 57)); }

double boxNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d*(?:\\.\\d*)?)"));
    const QString digits = number.match(text).captured(1);
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // Beyond any page; keeps the arithmetic within range for absurd pasted numbers.
    return ok ? std::min(v, 1e9) : 0.0;
}

qint64 boxValue(const QString &text) { return qint64(boxNumber(text)); }

double limit(int pageMM) { return roundDiv(qint64(pageMM) * 70, 100) / 2.0; }

int percent(qint64 value, int pageMM)
{
    if (pageMM <= 0)
        return 0;
    return int(std::clamp<qint64>(roundDiv(value * 100, pageMM), 0, 100));
}

QRectF frame(double w, double h, int leftPct, int rightPct, int topPct, int bottomPct)
{
    const double left = w / 100 * leftPct;
    const double width = w - left - w / 100 * rightPct;
    const double top = h / 100 * topPct;
    const double height = h - top - h / 100 * bottomPct;
    return QRectF(left, top, std::max(0.0, width), std::max(0.0, height));
}

QString limitText(double limit) { return QString::number(limit, 'g', 12); }

QString limitMessage(Side side)
{
    return sideName(side)
           + (isAcross(side) ? QStringLiteral(" margin bigger than 35% of page width or overlapping! Adjusting.")
                             : QStringLiteral(" margin bigger than 35% of page height or overlapping! Adjusting."));
}

Check check(const QString &boxText, int pageMM)
{
    Check c;
    const double l = limit(pageMM);
    // The limit is applied before anything is stored, so no value can overflow a margin.
    if (double(boxValue(boxText)) > l) {
        c.tooBig = true;
        c.boxText = limitText(l);
        return c;
    }
    if (boxText.isEmpty()) {
        c.store = 0;
        return c;
    }
    c.store = qint16(roundHalfEven(boxNumber(boxText)));
    return c;
}

} // namespace MarginThumb
