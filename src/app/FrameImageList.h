#pragma once
#include "platform/CoolMenuStyle.h"

// The frame's menu icons (ImageList1), each tagged with the caption of the item it decorates.
namespace FrameImageList {
QList<CoolMenuStyle::Image> images();
// The image keyed "tray": the tray icon, which also decorates "&About".
QIcon trayIcon();
}
