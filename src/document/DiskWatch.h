#pragma once
#include "core/FileStamp.h"

#include <QObject>

class Notepad;
class QTimer;
class WatchedFile;

// Watches a document window's file for changes by other programs and tells the user once per
// change: an unchanged window offers to reload, a changed one warns that saving overwrites.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskWatch(Notepad &doc);

    // The window has just read or written its file (or been given a new one).
    void synced(const QString &path);
    // True when the file differs from what the window last read or wrote.
    bool changedOnDisk() const;

private:
    void check();

    Notepad &m_doc;
    QString m_path;
    FileStamp m_synced;
    FileStamp m_told;
    WatchedFile *m_file = nullptr;
    QTimer *m_settle = nullptr;
};
