#pragma once
#include "core/RecoveryEntry.h"

#include <QList>
#include <QString>

// The recovery folder: one file per changed document of a run, written atomically, readable
// by the user alone. Each run holds a lock on a file of its own in the folder while it lives (the
// system lets go of it when the process dies, however it dies), so a later start can tell the
// entries of a run that ended without cleaning up from those of a running program.
class RecoveryStore {
public:
    static inline const QString Suffix = QStringLiteral(".crec");
    // Characters of text kept as the entry's preview.
    static constexpr int PreviewChars = 80;
    // What is read of an entry before its header says how long it is.
    static constexpr qint64 HeadBytes = 64 * 1024;
    // The edits appended to an entry may take a quarter of its text, at least this much; past
    // that the text is written whole again.
    static constexpr qint64 JournalMinBytes = 64 * 1024;
    static qint64 journalLimitFor(qint64 textBytes) { return qMax(JournalMinBytes, textBytes / 4); }

    // Where the next record of edits goes in an entry just written, and how far records may go.
    struct Tail {
        qint64 size = -1;
        qint64 end = -1;
        quint64 device = 0;
        quint64 inode = 0;
        bool room(qint64 bytes) const { return size >= 0 && size + bytes <= end; }
    };

    // `folder` is created (0700) when the run begins.
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();

    // The per-user folder: the application's local data location and "/recovery".
    static QString defaultFolder();
    // Tests keep the folder in their own temporary folder (empty: the per-user one again).
    static void setDefaultFolder(const QString &folder);
    QString folder() const { return m_folder; }

    // Makes the folder and takes this run's lock; false (with a reason) when the folder cannot be
    // made private or written.
    bool beginRun(QString *error = nullptr);
    QString runId() const { return m_run; }
    // Removes this run's entries, leftovers and lock: the run ended cleanly.
    void endRun();

    // The file name of document `number` of this run.
    QString fileNameFor(int number) const;
    // Fills run and pid, and writes `e` as `fileNameFor(e.number)`; `tail` tells where its
    // records go. Safe from any thread.
    bool write(RecoveryEntry e, QString *error = nullptr, Tail *tail = nullptr) const;
    // Appends a record of edits (RecoveryJournal::record) to the entry `tail` names, which must
    // be the file written then; a failed append leaves the entry as it was before it.
    bool append(int number, const QByteArray &record, Tail *tail, QString *error = nullptr) const;
    // Removes one entry by file name (this run's or another's).
    bool remove(const QString &fileName) const;
    // Every entry in the folder, damaged ones included, oldest first.
    QList<RecoveryEntry> list() const;
    // The entries of runs that are no longer running (not this one), oldest first.
    QList<RecoveryEntry> orphans() const;
    // Whether the run `run` still holds its lock.
    bool isRunning(const QString &run) const;

    // The entry's bytes and back; decode marks a damaged entry with its problem.
    static QByteArray encode(const RecoveryEntry &e);
    static RecoveryEntry decode(const QByteArray &bytes);
    static RecoveryEntry read(const QString &path);

private:
    QString lockPath(const QString &run) const;

    QString m_folder;
    QString m_run;
    int m_lockFd = -1;
};
