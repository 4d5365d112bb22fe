#pragma once
#include <QList>
#include <QString>

// The tops of the file tree as a Linux user sees them: "/", the home folder, then every
// mounted volume of a real file system. Keys end in "/".
class FileRoots {
public:
    // Image numbers of the tree's image list.
    enum Kind { Removable = 1, Other = 2, CdRom = 3 };
    struct Root {
        QString key;
        QString text;
        Kind kind = Other;
    };
    static QList<Root> list();
    // Built from what the system reports, for tests.
    struct Volume {
        QString path, fsType, device, label;
        bool removableDevice = false;
    };
    static QList<Root> fromVolumes(const QString &home, const QList<Volume> &volumes);
    static bool isPseudo(const QString &fsType, const QString &path);
    static Kind kindOf(const Volume &v);
};
