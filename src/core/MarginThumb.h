#pragma once
#include <QRectF>
#include <QString>
#include <optional>

// The arithmetic of page setup's thumbnail and margin check, free of widgets. Rounding is to
// the nearest integer with halves to the even neighbour throughout.
namespace MarginThumb {

enum class Side { Left, Right, Top, Bottom };

// Thumbnail size in dialog twips, whatever the paper's proportions.
constexpr int PortraitWidth = 1335;
constexpr int PortraitHeight = 1935;
constexpr int ShadowOffsetX = 110;
constexpr int ShadowOffsetY = 120;

QString sideName(Side side);
bool isAcross(Side side);   // Left and Right measure against the page width

// n / d rounded half to even, exactly.
qint64 roundDiv(qint64 n, qint64 d);
// A number rounded half to even.
qint64 roundHalfEven(double v);

// Page size in millimetres from twips (twips / 57), 0 for no page.
int pageMM(int twips);
// The number a margin box holds: leading digits with an optional fraction; anything else, an
// empty box included, reads as 0. Never fails, whatever was pasted.
double boxNumber(const QString &text);
// The box's value for drawing: its integer part.
qint64 boxValue(const QString &text);
// The largest margin of a side, in millimetres: 70 % of the page rounded, then halved.
double limit(int pageMM);
// A value as a whole percentage of the page, kept within 0..100 so any value draws.
int percent(qint64 value, int pageMM);
// The margin frame inside a thumbnail of w x h for the four percentages.
QRectF frame(double w, double h, int leftPct, int rightPct, int topPct, int bottomPct);
// The limit written back into the box: "73", or "97.5" with its fraction.
QString limitText(double limit);
QString limitMessage(Side side);

struct Check {
    bool tooBig = false;          // show limitMessage and set the box to limitText
    QString boxText;              // the box's new text when tooBig
    std::optional<qint16> store;  // the margin to store, when not tooBig
};
// Checks one side's box against its limit; `pageMM` across or down as the side needs.
Check check(const QString &boxText, int pageMM);

} // namespace MarginThumb
