#include "core/FileAccess.h"
#include <QFile>

QByteArray page(const QString &path)
{
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return page.readAll();
}
