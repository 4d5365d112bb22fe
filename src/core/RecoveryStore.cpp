#include "core/RecoveryStore.h"
#include "core/FileAccess.h"
#include "core/RecoveryJournal.h"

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
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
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
    const QJsonObject h = QJsonDocument::fromJson(head.mid(Magic.size(), end - Magic.size())).object();
    const qint64 length = h.value("length").toInteger(-1);
    const qint64 journal = h.value("journal").toInteger(0);
    if (length < 0 || journal < 0)
        return -1;
    // Beyond any size that can be read; kept clear of overflowing.
    constexpr qint64 Huge = qint64(1) << 48;
    return length > Huge || journal > Huge ? Huge : end + 1 + length + journal;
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
    h["journal"] = journalLimitFor(e.rtf.size());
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
    const qint64 length = h["length"].toInteger();
    const qint64 journal = qMax(qint64(0), h["journal"].toInteger(0));
    e.rtf = bytes.mid(end + 1, length);
    // The records of edits made since follow the text; those the header makes no room for are none.
    const QByteArray after = bytes.mid(end + 1 + e.rtf.size(), journal);
    if (e.rtf.size() != length || (journal == 0 && bytes.size() > end + 1 + length))
        return damaged(QStringLiteral("cut short"));
    if (QCryptographicHash::hash(e.rtf, QCryptographicHash::Sha1).toHex() != h["sha1"].toString().toLatin1())
        return damaged(QStringLiteral("its content is damaged"));
    RecoveryJournal::Last last;
    e.journal = after.left(RecoveryJournal::validLength(after, &e.records, &last));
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
    if (e.records > 0) {
        e.caret = last.caret;
        e.time = last.time;
        e.preview = last.preview;
    }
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

bool RecoveryStore::write(RecoveryEntry e, QString *error, Tail *tail) const
{
    if (tail)
        *tail = Tail();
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
    QByteArray bytes;
    if (why.isEmpty()) {
        bytes = encode(e);
        why = FileAccess::writeAll(f, bytes);
    }
    if (why.isEmpty() && !f.commit())
        why = FileAccess::writeError(f.error(), f.errorString());
    if (why.isEmpty()) {
        struct stat st {};
        if (tail && ::stat(QFile::encodeName(f.fileName()).constData(), &st) == 0) {
            tail->size = bytes.size();
            tail->end = bytes.size() + journalLimitFor(e.rtf.size());
            tail->device = st.st_dev;
            tail->inode = st.st_ino;
        }
        return true;
    }
    f.cancelWriting();
    if (error)
        *error = why;
    return false;
}

bool RecoveryStore::append(int number, const QByteArray &record, Tail *tail, QString *error) const
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!tail->room(record.size()))
        return fail(QStringLiteral("The entry has no room for more edits."));
    const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(fileNameFor(number)));
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(FileAccess::writeError(QFileDevice::OpenError, QString::fromLocal8Bit(strerror(errno))));
    // Only onto the very file written with the text it follows, never past it.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != tail->device || st.st_ino != tail->inode
        || st.st_size < tail->size) {
        ::close(fd);
        return fail(QStringLiteral("The entry was changed by something else."));
    }
    QFile f;
    f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    // What a failed append left is no record.
    QString why;
    if ((st.st_size > tail->size && ::ftruncate(fd, tail->size) != 0) || !f.seek(tail->size))
        why = FileAccess::writeError(QFileDevice::WriteError, QString::fromLocal8Bit(strerror(errno)));
    if (why.isEmpty())
        why = FileAccess::writeAll(f, record);
    if (why.isEmpty() && ::fdatasync(fd) != 0)
        why = FileAccess::writeError(QFileDevice::WriteError, QString::fromLocal8Bit(strerror(errno)));
    if (!why.isEmpty()) {
        // Cut back to the records before it; left over, it would end the journal anyway.
        if (::ftruncate(fd, tail->size) != 0)
            tail->size = -1;
        return fail(why);
    }
    tail->size += record.size();
    return true;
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
