#pragma once
#include <QList>
#include <QRect>
#include <QSize>

// Where the frame goes when its stored placement is restored: where it was, unless that is off
// every screen (a screen since removed, a smaller desktop); then onto the nearest screen,
// shrunk to fit it.
namespace FramePlacement {

// How much of the frame, in pixels each way, must be on a screen for the user to reach it.
constexpr int MinVisible = 40;

// `stored` is the window with its frame (title bar, borders); `screens` are the screens'
// available areas. With no screens the placement stays as stored.
QRect onScreen(const QRect &stored, const QList<QRect> &screens);

// The smallest screen on which the first start makes the frame roomy.
constexpr QSize RoomyScreen{1024, 768};

// Where the frame goes at its first start (nothing stored): `placed`, the default placement, on
// a screen smaller than RoomyScreen; on a larger one at least `needed` each way (both with the
// frame's title bar and borders), moved and cut to stay inside `available`, the screen's area
// for windows.
QRect firstStart(const QRect &placed, const QSize &needed, const QSize &screen, const QRect &available);

} // namespace FramePlacement
