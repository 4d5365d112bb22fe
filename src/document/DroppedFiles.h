#pragma once
#include <QStringList>

class QMimeData;

namespace DroppedFiles {
// The files a drag carries: its local paths when everything it carries is a local file,
// otherwise none (text, links to the web), so text drags stay text drags.
QStringList of(const QMimeData *data);
}
