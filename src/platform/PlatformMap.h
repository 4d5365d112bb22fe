#pragma once
#include <QString>

// Where the classic desktop notions land on this platform: twips, program folder, data files,
// temporary folder and the settings' names. Code-page rules live in core/CodePage.
namespace PlatformMap {

constexpr int TwipsPerInch = 1440;

// Screen twips per pixel = 1440 / the screen's logical DPI.
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

// The executable's folder.
QString programFolder();
// A data file below the program folder (for example "Others/Type.wav"): beside the program
// first, then the installed data folder. Returns the first existing path, or the beside-path.
QString dataFile(const QString &relative);
// A folder the program may write its own files into (Others/ beside it when writable,
// else the per-user data folder); created when missing.
QString writableDataFolder(const QString &name);
// The system's temporary folder, without a trailing separator.
QString tempFolder();

QString settingsOrganisation();
QString settingsApplication();

} // namespace PlatformMap
