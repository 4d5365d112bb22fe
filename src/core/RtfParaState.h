#pragma once
#include <QtGlobal>

// Twips beyond this are nonsense from a damaged file; keep the layout sane.
constexpr int RtfMaxIndentTwips = 31680 * 2;

// Paragraph properties of an RTF group.
struct RtfParaState {
    qint8 align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int left = 0, right = 0, first = 0; // twips
    int ls = 0, level = 0;              // \ls \ilvl
    bool pn = false;                    // old-style \pn numbering present
    int pnStyle = 0;                    // QTextListFormat::Style, 0 = no number
    int pnLevel = 0;
    bool operator==(const RtfParaState &) const = default;
};
