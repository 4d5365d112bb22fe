#pragma once
#include <QString>

// The one page-settings record of the process: header and footer templates, margins in
// millimetres, and what page setup last read from the printer. Nothing of it is stored.
struct PageSettings {
    static constexpr int DefaultMargin = 25;
    static constexpr int TwipsPerMM = 57;

    QString HeaderText;
    QString FooterText;
    qint16 LeftMargin = DefaultMargin;
    qint16 RightMargin = DefaultMargin;
    qint16 TopMargin = DefaultMargin;
    qint16 BottomMargin = DefaultMargin;
    QString PaperCode;
    qint16 PageOrientation = 0;

    // Every new document window starts with 25 mm on each side.
    void resetMargins();
    // A margin in twips on paper (millimetres x 57).
    static int twips(qint16 mm) { return mm * TwipsPerMM; }

    static PageSettings &instance();
};
