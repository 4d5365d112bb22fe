#include "core/FileWatchRegistry.h"

#include "core/WatchedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>

namespace {
QPointer<FileWatchRegistry> &instance()
{
    static QPointer<FileWatchRegistry> registry;
    return registry;
}
} // namespace

FileWatchRegistry &FileWatchRegistry::shared()
{
    QPointer<FileWatchRegistry> &registry = instance();
    if (!registry)
        registry = new FileWatchRegistry(QCoreApplication::instance());
    return *registry;
}

FileWatchRegistry *FileWatchRegistry::existing() { return instance().data(); }

FileWatchRegistry::FileWatchRegistry(QObject *parent) : QObject(parent)
{
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatchRegistry::look);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatchRegistry::folderChanged);
}

QString FileWatchRegistry::keyOf(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void FileWatchRegistry::subscribe(WatchedFile *subscriber, const QString &path)
{
    const QString key = keyOf(path);
    if (m_keyOf.value(subscriber) == key && m_files.contains(key)) {
        watch(key);
        return;
    }
    unsubscribe(subscriber);
    m_keyOf.insert(subscriber, key);
    auto it = m_files.find(key);
    if (it == m_files.end()) {
        it = m_files.insert(key, Entry{{}, FileStamp::of(key)});
        const QString folder = QFileInfo(key).absolutePath();
        QSet<QString> &files = m_byFolder[folder];
        if (files.isEmpty() && QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
        files.insert(key);
    }
    it->subscribers.append(subscriber);
    watch(key);
}

void FileWatchRegistry::unsubscribe(WatchedFile *subscriber)
{
    const auto mine = m_keyOf.constFind(subscriber);
    if (mine == m_keyOf.constEnd())
        return;
    const QString key = *mine;
    m_keyOf.erase(mine);
    auto it = m_files.find(key);
    if (it == m_files.end())
        return;
    it->subscribers.removeOne(subscriber);
    if (!it->subscribers.isEmpty())
        return;
    m_files.erase(it);
    if (m_watcher->files().contains(key))
        m_watcher->removePath(key);
    const QString folder = QFileInfo(key).absolutePath();
    QSet<QString> &files = m_byFolder[folder];
    files.remove(key);
    if (files.isEmpty()) {
        m_byFolder.remove(folder);
        if (m_watcher->directories().contains(folder))
            m_watcher->removePath(folder);
    }
}

// The system drops the watch of a file that was replaced or deleted; a file there now is
// watched again.
void FileWatchRegistry::watch(const QString &key)
{
    if (QFileInfo::exists(key) && !m_watcher->files().contains(key))
        m_watcher->addPath(key);
}

void FileWatchRegistry::look(const QString &key)
{
    const auto it = m_files.find(key);
    if (it == m_files.end())
        return;
    watch(key);
    const FileStamp now = FileStamp::of(key);
    if (now == it->seen)
        return;
    it->seen = now;
    // A subscriber may leave (or go) while the others are told.
    QList<QPointer<WatchedFile>> told;
    for (WatchedFile *subscriber : std::as_const(it->subscribers))
        told.append(subscriber);
    for (const QPointer<WatchedFile> &subscriber : std::as_const(told))
        if (subscriber)
            emit subscriber->changed();
}

void FileWatchRegistry::folderChanged(const QString &folder)
{
    const QStringList files = m_byFolder.value(folder).values();
    for (const QString &key : files)
        look(key);
}

QStringList FileWatchRegistry::watchedFiles() const { return m_watcher->files(); }

QStringList FileWatchRegistry::watchedFolders() const { return m_watcher->directories(); }

int FileWatchRegistry::subscriberCount(const QString &path) const
{
    return int(m_files.value(keyOf(path)).subscribers.size());
}
