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
    qint8 table = 0;                    // table depth: \intbl is 1, \itapN is N; 0 outside tables
    qint8 direction = 0;                // 1 \ltrpar, 2 \rtlpar, 0 unsaid
    bool pageBreakBefore = false;       // \pagebb
    int spaceBefore = 0, spaceAfter = 0; // \sb \sa, twips
    int lineSpacing = 0;                // \sl: > 0 at least, < 0 exactly (twips); lines * 240 with \slmult1
    bool lineMultiple = false;          // \slmult1
    int style = 0;                      // \s
    int outline = -1;                   // \outlinelevel, -1 = none
    // Tab stops: position (twips), kind (0 left, 1 right, 2 centre, 3 decimal) and leader.
    struct Tab {
        int pos = 0;
        qint8 kind = 0;
        char leader = 0;
        bool operator==(const Tab &) const = default;
    };
    static constexpr int MaxTabs = 64;
    int tabSet = -1;                    // RtfTables::tabSets: the paragraph's stops
    Tab nextTab;                        // \tq.. \tl.. waiting for their \tx
    int frame = -1;                     // RtfTables::frameWords: a frame's \posx \absw ... words
    bool operator==(const RtfParaState &) const = default;
};
