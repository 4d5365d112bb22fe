#include "core/WatchedFile.h"

#include "core/FileWatchRegistry.h"

WatchedFile::WatchedFile(QObject *parent) : QObject(parent) {}

WatchedFile::WatchedFile(const QString &path, QObject *parent) : QObject(parent) { setPath(path); }

WatchedFile::~WatchedFile()
{
    if (FileWatchRegistry *registry = FileWatchRegistry::existing())
        registry->unsubscribe(this);
}

void WatchedFile::setPath(const QString &path)
{
    if (path.isEmpty()) {
        if (FileWatchRegistry *registry = FileWatchRegistry::existing())
            registry->unsubscribe(this);
        m_path.clear();
        return;
    }
    m_path = path;
    FileWatchRegistry::shared().subscribe(this, path);
}
