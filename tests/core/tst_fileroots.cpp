#include "core/FileRoots.h"
#include "core/FolderLister.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using V = FileRoots::Volume;

class TestFileRoots : public QObject {
    Q_OBJECT
private slots:
    void roots()
    {
        const QList<V> volumes = {
            {"/", "ext4", "/dev/sda2", "", false},
            {"/proc", "proc", "proc", "", false},
            {"/sys/fs/cgroup", "cgroup2", "cgroup2", "", false},
            {"/run", "tmpfs", "tmpfs", "", false},
            {"/run/user/1000/doc", "fuse.portal", "portal", "", false},
            {"/var/lib/docker/overlay2/x/merged", "overlay", "overlay", "", false},
            {"/boot/efi", "vfat", "/dev/sda1", "", false},
            {"/media/ann/STICK", "vfat", "/dev/sdb1", "STICK", false},
            {"/run/media/ann/DVD", "iso9660", "/dev/sr0", "Films", false},
            {"/mnt/disk", "ext4", "/dev/sdc1", "", true},
            {"/home", "ext4", "/dev/sda3", "Home", false},
        };
        const QList<FileRoots::Root> roots = FileRoots::fromVolumes("/home/ann", volumes);
        QStringList keys, texts;
        QList<int> kinds;
        for (const auto &r : roots) {
            keys << r.key;
            texts << r.text;
            kinds << r.kind;
        }
        QCOMPARE(keys, QStringList({"/", "/home/ann/", "/boot/efi/", "/media/ann/STICK/", "/run/media/ann/DVD/",
                                    "/mnt/disk/", "/home/"}));
        QCOMPARE(texts, QStringList({"/", "/home/ann/", "/boot/efi/", "/media/ann/STICK/ [STICK]",
                                     "/run/media/ann/DVD/ [Films]", "/mnt/disk/", "/home/ [Home]"}));
        using K = FileRoots::Kind;
        QCOMPARE(kinds, QList<int>({K::Other, K::Other, K::Other, K::Removable, K::CdRom, K::Removable, K::Other}));
    }

    // The listing gives the cause of a failure: a folder that is gone is told apart from one
    // the user may not read.
    void listingErrors()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath("gone");
        const FolderLister::Listing missing = FolderLister::subfolders(gone);
        QVERIFY(missing.deviceGone());
        QDir(dir.path()).mkdir("closed");
        const QString closed = dir.filePath("closed");
        QFile::setPermissions(closed, QFile::Permissions());
        const FolderLister::Listing denied = FolderLister::subfolders(closed);
        QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (denied.error == 0)
            QSKIP("running with rights to read any folder");
        QVERIFY(!denied.deviceGone());
    }

    void join()
    {
        QCOMPARE(FolderLister::join("/", "a.txt"), QString("/a.txt"));
        QCOMPARE(FolderLister::join("/home/ann/", "a.txt"), QString("/home/ann/a.txt"));
        QCOMPARE(FolderLister::join("/home/ann", "a.txt"), QString("/home/ann/a.txt"));
    }
};

QTEST_APPLESS_MAIN(TestFileRoots)
#include "tst_fileroots.moc"
