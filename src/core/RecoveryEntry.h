#pragma once
#include "core/FileFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One document as the autosave last wrote it: enough to open it again as it was.
struct RecoveryEntry {
    QString run;        // the run that wrote it (RecoveryStore::runId)
    qint64 pid = 0;     // that run's process
    int number = 0;     // the document's number in that run
    QString caption;
    QString path;       // empty for an untitled document
    int caret = 0;      // the editor's caret position
    FileFormat format;  // what Save writes
    QDateTime time;     // when it was written (UTC)
    QString preview;    // the first words of the text
    QByteArray rtf;     // the text when it was last written whole
    // The edits made since, as whole records (RecoveryJournal), and how many.
    QByteArray journal;
    int records = 0;

    // Set when read back: the entry's file name in the folder, and why it cannot be used.
    QString fileName;
    bool damaged = false;
    QString problem;
};
