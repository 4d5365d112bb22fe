#pragma once
#include <QList>
#include <QRect>

// Where the frame goes when its stored placement is restored: where it was, unless that is off
// every screen (a screen since removed, a smaller desktop); then onto the nearest screen,
// shrunk to fit it.
namespace FramePlacement {

// How much of the frame, in pixels each way, must be on a screen for the user to reach it.
constexpr int MinVisible = 40;

// `stored` is the window with its frame (title bar, borders); `screens` are the screens'
// available areas. With no screens the placement stays as stored.
QRect onScreen(const QRect &stored, const QList<QRect> &screens);

} // namespace FramePlacement
