#pragma once
#include <QObject>
#include <QString>

// One subscriber's interest in a file: `changed` when the file is written, replaced, deleted or
// made again. Every WatchedFile shares the program's one watcher (FileWatchRegistry), so the
// number of open documents costs no system watch instances.
class WatchedFile : public QObject {
    Q_OBJECT
public:
    explicit WatchedFile(QObject *parent = nullptr);
    explicit WatchedFile(const QString &path, QObject *parent = nullptr);
    ~WatchedFile() override;

    // Watches `path` instead (nothing when empty). The same path again makes sure a file that
    // replaced the watched one since is watched in its turn.
    void setPath(const QString &path);
    QString path() const { return m_path; }

signals:
    void changed();

private:
    QString m_path;
};
