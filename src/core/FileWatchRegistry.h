#pragma once
#include "core/FileStamp.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

class QFileSystemWatcher;
class WatchedFile;

// The program's one file watcher, shared by every WatchedFile: one system watch instance
// whatever the number of files (a watcher per document ran out of the user's instances at
// about 120). A file is watched while it has subscribers, and its folder with it, which sees
// the file replaced by a rename (as editors save), deleted or made again; the new file is
// watched in the old one's place. A subscriber is told only when its own file looks otherwise
// than when last looked at, so a change to a neighbour in the same folder reaches nobody else.
class FileWatchRegistry : public QObject {
    Q_OBJECT
public:
    // Made on first use; it goes with the application object.
    static FileWatchRegistry &shared();
    // The registry when it exists, else null (subscribers leaving after the application).
    static FileWatchRegistry *existing();

    // Subscribes `subscriber` to `path`, leaving whatever path it had before.
    void subscribe(WatchedFile *subscriber, const QString &path);
    void unsubscribe(WatchedFile *subscriber);

    // What is under watch now: files, folders, and the subscribers of one path.
    QStringList watchedFiles() const;
    QStringList watchedFolders() const;
    int subscriberCount(const QString &path) const;

private:
    explicit FileWatchRegistry(QObject *parent);
    static QString keyOf(const QString &path);
    void watch(const QString &key);
    void look(const QString &key);
    void folderChanged(const QString &folder);

    struct Entry {
        QList<WatchedFile *> subscribers;
        FileStamp seen;
    };
    QFileSystemWatcher *m_watcher = nullptr;
    QHash<QString, Entry> m_files;              // by absolute path
    QHash<QString, QSet<QString>> m_byFolder;   // the watched files of each watched folder
    QHash<const WatchedFile *, QString> m_keyOf;
};
