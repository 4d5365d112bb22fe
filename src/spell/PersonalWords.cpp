#include "spell/PersonalWords.h"

#include "platform/PlatformMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line))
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
