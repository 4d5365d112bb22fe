#pragma once
#include <QString>

// Where the classic desktop notions land on this platform: twips, program folder, data files,
// temporary folder and the settings' names. Code-page rules live in core/CodePage.
//
// Printing (platform/PrinterService, document/RichTextBox::formatRange):
// | Printer                        | one high-resolution QPrinter shared by the process       |
// | no printer installed           | Qt's PDF printer; the print dialog asks for the file     |
// | PaperSize                      | QPageSize::windowsId() (A4 9, Letter 1); 0 = no code     |
// | Orientation 1 / 2              | QPageLayout::Portrait / Landscape (Width, Height swap)   |
// | Width, Height                  | QPrinter::pageLayout() full rectangle, twips             |
// | ScaleWidth, ScaleHeight        | its paint rectangle, twips                               |
// | PHYSICALOFFSETX / Y            | the paint rectangle's left / top on the sheet, twips     |
// | DeviceName                     | QPrinter::printerName(), "Print to PDF" for the PDF one  |
// | Print " ", NewPage, EndDoc, hDC| QPainter::begin, QPrinter::newPage, QPainter::end, the   |
// |                                | painter                                                  |
// | print / print-setup dialog     | QPrintDialog (no page range) / QPageSetupDialog, via CM1 |
// | EM_FORMATRANGE                 | RichTextBox::formatRange                                 |
// | StretchBlt into zoom pictures  | scaled QImage copies                                     |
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
// The folder holding the program's data (Others/, ...): beside the program in a build, the
// installed share/corvina folder otherwise.
QString dataFolder();
// A data file below the program folder (for example "Others/Type.wav"): beside the program
// first, then the installed data folder. Returns the first existing path, or the beside-path.
QString dataFile(const QString &relative);
// A folder the program may write its own files into (Others/ beside it when writable,
// else the per-user data folder); created when missing.
QString writableDataFolder(const QString &name);
// The per-user data folder, for the user's own files (made by whoever writes there first).
QString userDataFolder();
// The system's temporary folder, without a trailing separator.
QString tempFolder();

QString settingsOrganisation();
QString settingsApplication();

} // namespace PlatformMap
