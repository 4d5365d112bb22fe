#include "document/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace DroppedFiles {

QStringList of(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace DroppedFiles
