#include "core/LineBreaker.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace LineBreaker {

namespace {

bool isBlank(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }

// A blank or a line-break opportunity in (from, to]. A few characters past `to` give the break
// rules their context.
bool breakWithin(QStringView text, qsizetype from, qsizetype to)
{
    to = qMin(to, text.size() - 1);
    for (qsizetype i = from + 1; i <= to; ++i)
        if (isBlank(text[i]))
            return true;
    const qsizetype end = qMin(text.size(), to + 4);
    const QStringView piece = text.sliced(from, end - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, piece.data(), int(piece.size()));
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary()) {
        if (b > to - from)
            break;
        // The end of the piece is always reported; only a real opportunity counts.
        if (b < piece.size())
            return true;
    }
    return false;
}

} // namespace

bool longRunAt(QStringView text, qsizetype pos, qsizetype reach)
{
    if (pos >= text.size() || isBlank(text[pos]))
        return false;
    const qsizetype to = qMin(text.size() - 1, pos + reach);
    if (to - pos < reach)
        return false; // the rest of the text is short anyway
    return !breakWithin(text, pos, to);
}

void fill(QTextLayout &layout, QTextLine &line, qreal width, QStringView text)
{
    QTextOption option = layout.textOption();
    if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere || !longRunAt(text, line.textStart())) {
        line.setLineWidth(width);
        return;
    }
    // The line starts with a long run. Break it anywhere first: if that line holds no break
    // opportunity, the first word does not fit and Qt's rule would fall back to exactly this.
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    line.setLineWidth(width);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qsizetype start = line.textStart();
    const qsizetype end = start + qMax(1, line.textLength());
    if (breakWithin(text, start, end))
        line.setLineWidth(width); // the first word fits: whole words, as Qt does
}

} // namespace LineBreaker
