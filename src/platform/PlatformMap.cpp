#include "platform/PlatformMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cmath>

#ifndef CORVINA_DATA_DIR
#define CORVINA_DATA_DIR "/usr/share/corvina"
#endif
#ifndef CORVINA_DATA_REL
#define CORVINA_DATA_REL "../share/corvina"
#endif

namespace PlatformMap {

static double dpiX()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

static double dpiY()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

double twipsPerPixelX() { return TwipsPerInch / dpiX(); }
double twipsPerPixelY() { return TwipsPerInch / dpiY(); }
int twipsToPixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString dataFolder()
{
    // Beside the program in a build, the installed data folder relative to the program (any
    // prefix), then the folder of the configured prefix.
    const QDir program(programFolder());
    const QString candidates[] = {program.path(), QDir::cleanPath(program.filePath(QStringLiteral(CORVINA_DATA_REL))),
                                  QStringLiteral(CORVINA_DATA_DIR)};
    for (const QString &folder : candidates)
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("Others"))).isDir())
            return folder;
    return program.path();
}

QString dataFile(const QString &relative)
{
    const QString found = QDir(dataFolder()).filePath(relative);
    return QFileInfo::exists(found) ? found : QDir(programFolder()).filePath(relative);
}

QString writableDataFolder(const QString &name)
{
    // Only a program run from its build folder writes beside itself; an installed one never
    // writes into the prefix.
    QDir beside(programFolder());
    if (dataFolder() == beside.path() && beside.mkpath(name)) {
        QFileInfo fi(beside.filePath(name));
        if (fi.isWritable())
            return fi.absoluteFilePath();
    }
    QDir user(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    user.mkpath(name);
    return user.filePath(name);
}

QString userDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation); }

QString tempFolder()
{
    QString t = QDir::tempPath();
    while (t.size() > 1 && t.endsWith('/'))
        t.chop(1);
    return t;
}

QString settingsOrganisation() { return QStringLiteral("Corvina"); }
QString settingsApplication() { return QStringLiteral("Corvina"); }

} // namespace PlatformMap
