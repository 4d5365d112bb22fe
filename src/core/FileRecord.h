#pragma once
#include <QDateTime>
#include <QString>

// What the file system records about one path, for the document properties. A path that
// does not exist (an unsaved document, a deleted file) gives the all-zero record: size 0 and
// every time at the zero file time, 1 January 1601 00:00:00 UTC.
struct FileRecord {
    bool exists = false;
    quint64 size = 0;
    QDateTime created;    // the birth time where the file system keeps one, else the status change
    QDateTime modified;
    QDateTime accessed;
    bool hidden = false;     // the name starts with "."
    bool readOnly = false;   // the permission bits that apply to the user forbid writing
    // Not kept on this platform; always false.
    bool system = false;
    bool archive = false;

    static FileRecord read(const QString &path);
    static QDateTime zeroTime();
    // Universal time without leading zeros: "5/3/2024 9:7:3", and the date alone: "5/3/2024".
    static QString dateTimeText(const QDateTime &utc);
    static QString dateText(const QDateTime &utc);
};
