#include "core/FileRoots.h"
#include "core/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

QString withSlash(QString path) { return path.endsWith('/') ? path : path + '/'; }

// "/dev/sdb1" -> whether /sys/block/sdb/removable says 1.
bool removableBlockDevice(const QString &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    QString name = device.mid(5);
    static const QRegularExpression partition("^((?:nvme|mmcblk)\\S*?)p\\d+$|^(\\D+)\\d+$");
    const auto m = partition.match(name);
    if (m.hasMatch())
        name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    QByteArray flag;
    return FileAccess::read("/sys/block/" + name + "/removable", &flag, 64 * 1024).isEmpty() && flag.startsWith('1');
}

} // namespace

bool FileRoots::isPseudo(const QString &fsType, const QString &path)
{
    static const QStringList pseudo = {"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
                                       "overlay", "mqueue", "debugfs", "tracefs", "securityfs", "pstore",
                                       "bpf", "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc",
                                       "nsfs", "efivarfs", "ramfs", "rpc_pipefs", "selinuxfs", "squashfs",
                                       "fuse.gvfsd-fuse", "fuse.portal", "nfsd", "none"};
    if (pseudo.contains(fsType) || fsType.isEmpty())
        return true;
    for (const char *top : {"/proc", "/sys", "/dev", "/snap", "/run"})
        if (path == top || path.startsWith(QString(top) + '/'))
            return !path.startsWith("/run/media/");
    return false;
}

FileRoots::Kind FileRoots::kindOf(const Volume &v)
{
    if (v.fsType == "iso9660" || v.fsType == "udf")
        return CdRom;
    if (v.path.startsWith("/media/") || v.path.startsWith("/run/media/") || v.removableDevice)
        return Removable;
    return Other;
}

QList<FileRoots::Root> FileRoots::fromVolumes(const QString &home, const QList<Volume> &volumes)
{
    QList<Root> roots{{"/", "/", Other}};
    const QString homeKey = withSlash(home);
    if (homeKey != "/")
        roots.append({homeKey, homeKey, Other});
    for (const Volume &v : volumes) {
        if (isPseudo(v.fsType, v.path))
            continue;
        const QString key = withSlash(v.path);
        if (std::any_of(roots.begin(), roots.end(), [&key](const Root &r) { return r.key == key; }))
            continue;
        roots.append({key, v.label.isEmpty() ? key : key + " [" + v.label + "]", kindOf(v)});
    }
    return roots;
}

QList<FileRoots::Root> FileRoots::list()
{
    QList<Volume> volumes;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        const QString device = QString::fromLocal8Bit(s.device());
        volumes.append({s.rootPath(), QString::fromLatin1(s.fileSystemType()), device, s.name(),
                        removableBlockDevice(device)});
    }
    return fromVolumes(QDir::homePath(), volumes);
}
