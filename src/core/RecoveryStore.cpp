#include "core/RecoveryStore.h"
#include "core/FileAccess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray Magic = "CorvinaRecovery 1\n";
const QString LockSuffix = QStringLiteral(".lock");
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions FolderOwnerOnly = OwnerOnly | QFile::ExeOwner;

QString lineBreakName(FileFormat::LineBreak b)
{
    switch (b) {
    case FileFormat::LineBreak::CrLf: return QStringLiteral("crlf");
    case FileFormat::LineBreak::Cr: return QStringLiteral("cr");
    case FileFormat::LineBreak::Lf: break;
    }
    return QStringLiteral("lf");
}

FileFormat::LineBreak lineBreakOf(const QString &name)
{
    if (name == QLatin1String("crlf"))
        return FileFormat::LineBreak::CrLf;
    if (name == QLatin1String("cr"))
        return FileFormat::LineBreak::Cr;
    return FileFormat::LineBreak::Lf;
}

// A plain-text document's encoding by the name of its Save As choice; entries written before
// encodings were kept are UTF-8.
QString encodingName(TextEncoding::Kind kind) { return TextEncoding::name(kind, false); }

TextEncoding::Kind encodingOf(const QString &name)
{
    for (const TextEncoding::Choice &c : TextEncoding::choices())
        if (c.name == name)
            return c.kind;
    return TextEncoding::Kind::Utf8;
}

// "<run>-<number>.crec": the run is what comes before the last dash.
QString runOfFileName(const QString &fileName)
{
    const QString base = fileName.chopped(RecoveryStore::Suffix.size());
    const qsizetype dash = base.lastIndexOf('-');
    return dash > 0 ? base.left(dash) : QString();
}

// The entry's whole size as its first bytes announce it: -1 when they do not.
qint64 sizeByHeader(const QByteArray &head)
{
    if (!head.startsWith(Magic))
        return -1;
    const qsizetype end = head.indexOf('\n', Magic.size());
    if (end < 0)
        return -1;
    const qint64 length =
        QJsonDocument::fromJson(head.mid(Magic.size(), end - Magic.size())).object().value("length").toInteger(-1);
    if (length < 0)
        return -1;
    // Beyond any size that can be read; kept clear of overflowing.
    return length > (qint64(1) << 48) ? length : end + 1 + length;
}

RecoveryEntry damaged(const QString &problem)
{
    RecoveryEntry e;
    e.damaged = true;
    e.problem = problem;
    return e;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder) : m_folder(folder) {}

RecoveryStore::~RecoveryStore()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

static QString &folderOverride()
{
    static QString folder;
    return folder;
}

void RecoveryStore::setDefaultFolder(const QString &folder) { folderOverride() = folder; }

QString RecoveryStore::defaultFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryStore::lockPath(const QString &run) const { return QDir(m_folder).filePath(run + LockSuffix); }

bool RecoveryStore::beginRun(QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(m_folder))
        return fail("The folder " + m_folder + " cannot be made.");
    // Other users must not read what was typed, whatever the folder's permissions were.
    if (!QFile::setPermissions(m_folder, FolderOwnerOnly))
        return fail("The folder " + m_folder + " cannot be made private.");
    if (m_run.isEmpty())
        m_run = QString::number(QCoreApplication::applicationPid()) + 'x'
                + QString::number(QRandomGenerator::global()->generate(), 16);
    // Locks of runs that are gone and left nothing else behind.
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({"*" + LockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString run = name.chopped(LockSuffix.size());
        if (run != m_run && !isRunning(run) && dir.entryList({run + "-*"}, QDir::Files | QDir::Hidden).isEmpty())
            QFile::remove(dir.filePath(name));
    }
    if (m_lockFd < 0) {
        const QByteArray path = QFile::encodeName(lockPath(m_run));
        m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0)
            return fail("The folder " + m_folder + " cannot be written.");
    }
    return true;
}

void RecoveryStore::endRun()
{
    if (m_run.isEmpty())
        return;
    // This run's entries and the temporary files an interrupted write of it left.
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({m_run + "-*"}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    if (m_lockFd >= 0) {
        QFile::remove(lockPath(m_run));
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

bool RecoveryStore::isRunning(const QString &run) const
{
    if (run.isEmpty())
        return false;
    if (run == m_run && m_lockFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(lockPath(run));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

QString RecoveryStore::fileNameFor(int number) const { return m_run + '-' + QString::number(number) + Suffix; }

QByteArray RecoveryStore::encode(const RecoveryEntry &e)
{
    QJsonObject h;
    h["run"] = e.run;
    h["pid"] = e.pid;
    h["number"] = e.number;
    h["caption"] = e.caption;
    h["path"] = e.path;
    h["caret"] = e.caret;
    h["type"] = e.format.type == FileFormat::Type::Rtf ? "rtf" : "text";
    h["lineBreak"] = lineBreakName(e.format.lineBreak);
    h["bom"] = e.format.byteOrderMark;
    h["encoding"] = encodingName(e.format.encoding);
    h["time"] = e.time.toUTC().toString(Qt::ISODateWithMs);
    h["preview"] = e.preview;
    h["length"] = qint64(e.rtf.size());
    h["sha1"] = QString::fromLatin1(QCryptographicHash::hash(e.rtf, QCryptographicHash::Sha1).toHex());
    return Magic + QJsonDocument(h).toJson(QJsonDocument::Compact) + '\n' + e.rtf;
}

RecoveryEntry RecoveryStore::decode(const QByteArray &bytes)
{
    if (!bytes.startsWith(Magic))
        return damaged(QStringLiteral("not a recovery entry"));
    const qsizetype end = bytes.indexOf('\n', Magic.size());
    if (end < 0)
        return damaged(QStringLiteral("cut short"));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes.mid(Magic.size(), end - Magic.size()), &parseError);
    const QJsonObject h = json.object();
    if (parseError.error != QJsonParseError::NoError || !h.contains("length") || !h.contains("sha1"))
        return damaged(QStringLiteral("its header cannot be read"));
    RecoveryEntry e;
    e.rtf = bytes.mid(end + 1);
    if (e.rtf.size() != h["length"].toInteger())
        return damaged(QStringLiteral("cut short"));
    if (QCryptographicHash::hash(e.rtf, QCryptographicHash::Sha1).toHex() != h["sha1"].toString().toLatin1())
        return damaged(QStringLiteral("its content is damaged"));
    e.run = h["run"].toString();
    e.pid = h["pid"].toInteger();
    e.number = h["number"].toInt();
    e.caption = h["caption"].toString();
    e.path = h["path"].toString();
    e.caret = h["caret"].toInt();
    e.format.type = h["type"].toString() == QLatin1String("text") ? FileFormat::Type::PlainText : FileFormat::Type::Rtf;
    e.format.lineBreak = lineBreakOf(h["lineBreak"].toString());
    e.format.byteOrderMark = h["bom"].toBool();
    e.format.encoding = encodingOf(h["encoding"].toString());
    e.time = QDateTime::fromString(h["time"].toString(), Qt::ISODateWithMs);
    e.preview = h["preview"].toString();
    return e;
}

RecoveryEntry RecoveryStore::read(const QString &path)
{
    // Through the one reader, and never through a link: a pipe, a device or a link in the folder
    // is refused, not waited on or read without end. No more is read than the header announces.
    QByteArray bytes;
    QString error = FileAccess::readNoFollow(path, &bytes, HeadBytes, true);
    const qint64 whole = error.isEmpty() ? sizeByHeader(bytes) : -1;
    if (whole > FileAccess::readLimit())
        error = QStringLiteral("it is too large to open");
    else if (whole >= HeadBytes)
        // One byte more than announced shows a file longer than its header says.
        error = FileAccess::readNoFollow(path, &bytes, whole + 1, true);
    RecoveryEntry e = error.isEmpty() ? decode(bytes) : damaged(error);
    e.fileName = QFileInfo(path).fileName();
    if (e.run.isEmpty())
        e.run = runOfFileName(e.fileName);
    if (!e.time.isValid())
        e.time = QFileInfo(path).lastModified().toUTC();
    return e;
}

bool RecoveryStore::write(RecoveryEntry e, QString *error) const
{
    e.run = m_run;
    e.pid = QCoreApplication::applicationPid();
    QSaveFile f(QDir(m_folder).filePath(fileNameFor(e.number)));
    // A folder removed while the program runs is made again.
    if (!QFileInfo(m_folder).isDir() && QDir().mkpath(m_folder))
        QFile::setPermissions(m_folder, FolderOwnerOnly);
    // The temporary file is the one renamed into place: private before anything is in it. Every
    // write is checked (a full disk cuts one short without an error), so a failed write leaves
    // the entry written before as it was.
    QString why;
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(OwnerOnly))
        why = FileAccess::writeError(f.error(), f.errorString());
    else
        why = FileAccess::writeAll(f, encode(e));
    if (why.isEmpty() && !f.commit())
        why = FileAccess::writeError(f.error(), f.errorString());
    if (why.isEmpty())
        return true;
    f.cancelWriting();
    if (error)
        *error = why;
    return false;
}

bool RecoveryStore::remove(const QString &fileName) const
{
    return QFile::remove(QDir(m_folder).filePath(fileName));
}

QList<RecoveryEntry> RecoveryStore::list() const
{
    QList<RecoveryEntry> out;
    const QDir dir(m_folder);
    // Pipes, devices and broken links too: listed as damaged, so they can be removed.
    for (const QString &name : dir.entryList({"*" + Suffix}, QDir::Files | QDir::Hidden | QDir::System))
        out.append(read(dir.filePath(name)));
    std::stable_sort(out.begin(), out.end(),
                     [](const RecoveryEntry &a, const RecoveryEntry &b) { return a.time < b.time; });
    return out;
}

QList<RecoveryEntry> RecoveryStore::orphans() const
{
    QList<RecoveryEntry> out;
    for (RecoveryEntry &e : list())
        if (!isRunning(e.run))
            out.append(std::move(e));
    return out;
}
