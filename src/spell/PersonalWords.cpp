#include "spell/PersonalWords.h"

#include "core/FileAccess.h"
#include "document/Workspace.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
QString &filePath()
{
    static QString path;
    return path;
}
}

PersonalWords &PersonalWords::instance()
{
    static PersonalWords words;
    return words;
}

void PersonalWords::setFile(const QString &path)
{
    filePath() = path;
    PersonalWords &w = instance();
    w.m_loaded = false;
    w.m_added.clear();
    w.m_ignored.clear();
}

QString PersonalWords::file()
{
    return filePath().isEmpty() ? PlatformMap::userDataFolder() + "/Spellcheck/Personal.txt" : filePath();
}

void PersonalWords::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_error.clear();
    const QString path = file();
    if (!QFileInfo::exists(path))
        return;
    // Through the one reader: a pipe or a device in the list's place is refused, not waited on.
    QByteArray bytes;
    m_error = FileAccess::read(path, &bytes);
    if (!m_error.isEmpty()) {
        // Said once, after the check that asked for the words has finished.
        QTimer::singleShot(0, this, [path, error = m_error] {
            Services::prompts().message(CannotRead.arg(path, error), Workspace::AppTitle, PromptService::Buttons::Ok,
                                        PromptService::Icon::Warning);
        });
        return;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (const QString &line : lines)
        if (const QString w = line.trimmed(); !w.isEmpty())
            m_added.insert(w.toLower());
}

bool PersonalWords::contains(const QString &word)
{
    load();
    const QString w = word.toLower();
    return m_added.contains(w) || m_ignored.contains(w);
}

bool PersonalWords::add(const QString &word, QString *error)
{
    load();
    const QString w = word.trimmed().toLower();
    if (w.isEmpty() || m_added.contains(w))
        return true;
    // Appending to a list that could not be read would write to the pipe or device in its place.
    if (const QString refused = m_error.isEmpty() ? FileAccess::notRegular(file()) : m_error; !refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    QFile f(file());
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || f.write((w + '\n').toUtf8()) < 0) {
        if (error)
            *error = f.errorString();
        return false;
    }
    m_added.insert(w);
    emit changed();
    return true;
}

void PersonalWords::ignore(const QString &word)
{
    m_ignored.insert(word.toLower());
    emit changed();
}
