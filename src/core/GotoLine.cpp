#include "core/GotoLine.h"

#include <cmath>
#include <limits>

double GotoLine::roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5)
        return below;
    if (rest > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<double> GotoLine::lineNumber(const QString &input, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(input.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return roundHalfEven(value - 1);
}

GotoLine::Outcome GotoLine::go(Option option, const QString &input, const QLocale &locale,
                               const LineIndex &lineIndex, int textLength)
{
    switch (option) {
    case Option::Start:
        return {0, {}};
    case Option::End:
        return {qMax(0, textLength), {}};
    case Option::Line:
        break;
    }
    const std::optional<double> line = lineNumber(input, locale);
    if (!line)
        return {std::nullopt, notANumberMessage()};
    // Below -1 there is no line, and nothing beyond an int is one either.
    if (*line < -1 || *line > std::numeric_limits<int>::max())
        return {std::nullopt, invalidLineMessage()};
    const int pos = lineIndex ? lineIndex(int(*line)) : -1;
    if (pos < 0)
        return {std::nullopt, invalidLineMessage()};
    return {pos, {}};
}
