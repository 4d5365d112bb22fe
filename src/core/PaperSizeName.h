#pragma once
#include <QString>

// The name page setup shows for the printer's paper-size code (the classic DMPAPER numbers).
// A code with no name yields its own decimal text.
QString PaperSizeName(const QString &code);
