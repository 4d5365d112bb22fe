#pragma once
#include <QString>
#include <QStringList>

// Reads folders for the file-tree pane straight from the system, so that a failure keeps its
// cause: a medium or device that is gone is told apart from a folder the user may not read.
class FolderLister {
public:
    struct Listing {
        QStringList names;  // sorted, case-blind first
        int error = 0;      // errno of a failure, 0 when the folder was read
        bool deviceGone() const { return FolderLister::isDeviceGone(error); }
    };
    // Subfolders of `folder`, hidden ones left out; links to folders count as folders.
    static Listing subfolders(const QString &folder);
    // Whether `folder` has a subfolder that subfolders() would list; stops at the first.
    static bool hasSubfolders(const QString &folder);
    // Every file of `folder` that is not a folder, hidden ones included.
    static Listing files(const QString &folder);
    // The medium or device is gone (or the folder with it): ENOENT, ENOMEDIUM, ENODEV, ENXIO, EIO.
    static bool isDeviceGone(int error);
    // `folder` and `name` joined by one "/".
    static QString join(const QString &folder, const QString &name);
};
