#include "core/PaperSizeName.h"

namespace {

const char *const names1to41[] = {
    "Letter, 8 1/2 x 11 in.",
    "Letter Small, 8 1/2 x 11 in.",
    "Tabloid, 11 x 17 in.",
    "Ledger, 17 x 11 in.",
    "Legal, 8 1/2 x 14 in.",
    "Statement, 5 1/2 x 8 1/2 in.",
    "Executive, 7 1/2 x 10 1/2 in.",
    "A3, 297 x 420 mm",
    "A4, 210 x 297 mm",
    "A4 Small, 210 x 297 mm",
    "A5, 148 x 210 mm",
    "B4, 250 x 354 mm",
    "B5, 182 x 257 mm",
    "Folio, 8 1/2 x 13 in.",
    "Quarto, 215 x 275 mm",
    "10 x 14 in.",
    "11 x 17 in.",
    "Note, 8 1/2 x 11 in.",
    "Envelope #9, 3 7/8 x 8 7/8 in.",
    "Envelope #10, 4 1/8 x 9 1/2 in.",
    "Envelope #11, 4 1/2 x 10 3/8 in.",
    "Envelope #12, 4 1/2 x 11 in.",
    "Envelope #14, 5 x 11 1/2 in.",
    "C size sheet",
    "D size sheet",
    "E size sheet",
    "Envelope DL, 110 x 220 mm",
    "Envelope C3, 324 x 458 mm",
    "Envelope C4, 229 x 324 mm",
    "Envelope C5, 162 x 229 mm",
    "Envelope C6, 114 x 162 mm",
    "Envelope C65, 114 x 229 mm",
    "Envelope B4, 250 x 353 mm",
    "Envelope B5, 176 x 250 mm",
    "Envelope B6, 176 x 125 mm",
    "Envelope, 110 x 230 mm",
    "Envelope Monarch, 3 7/8 x 7 1/2 in.",
    "Envelope, 3 5/8 x 6 1/2 in.",
    "U.S. Standard Fanfold, 14 7/8 x 11 in.",
    "German Standard Fanfold, 8 1/2 x 12 in.",
    "German Legal Fanfold, 8 1/2 x 13 in.",
};

const char *const names256to267[] = {
    "User-defined",
    "Commercial, 210 x 270 mm",
    "Foolscap, 203 x  330 mm",
    "Legal Small, 8,5 x 13 in.",
    "Tabloid Extra",
    "A5 Tranverse",
    "B5 Tranverse Extra",
    "B5 Tranverse",
    "Unknown format",
    "A4 Tranverse",
    "A4 Tranverse Extra",
    "Large",
};

} // namespace

QString PaperSizeName(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok)
        return code;
    if (n >= 1 && n <= 41)
        return QString::fromLatin1(names1to41[n - 1]);
    switch (n) {
    case 50: return QStringLiteral("Letter Extra");
    case 51: return QStringLiteral("Legal Extra");
    case 53: return QStringLiteral("A4 Extra");
    case 64: return QStringLiteral("A5 Extra");
    case 65: return QStringLiteral("B5 Extra");
    default: break;
    }
    if ((n >= 42 && n <= 49) || (n >= 54 && n <= 63) || (n >= 66 && n <= 255))
        return QStringLiteral("Unknown format");
    if (n >= 256 && n <= 267)
        return QString::fromLatin1(names256to267[n - 256]);
    return QString::number(n);
}
