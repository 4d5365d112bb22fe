#pragma once
#include <array>
#include <vector>

// One border of a table cell or row as RTF describes it.
struct RtfBorder {
    enum Style : signed char { None, Solid, Double, Dotted, Dashed };
    Style style = None;
    int width = 0;    // twips
    int colour = -1;  // colour table index; -1 = automatic
    bool set = false; // named in the file (a \brdrnone too)
};

// One cell of a table row: its right edge and merge marks, borders and shading.
struct RtfCellDef {
    enum Side { Top, Left, Bottom, Right };
    int right = 0; // \cellx, twips from the left margin
    bool mergeFirst = false, merged = false;   // \clmgf \clmrg
    bool vMergeFirst = false, vMerged = false; // \clvmgf \clvmrg
    std::array<RtfBorder, 4> border;
    int background = -1; // \clcbpat
    int pattern = -1;    // \clcfpat
    int shading = 0;     // \clshdng, hundredths of a percent
};

// The row properties of \trowd ... \cellx: read before or after the row's cells.
struct RtfRowDef {
    signed char align = 0; // 0 left, 1 right, 2 centre
    int left = 0;          // \trleft
    int gap = -1;          // \trgaph, half the space between cells; -1 unset
    std::array<RtfBorder, 4> border; // \trbrdrt l b r, in RtfCellDef::Side order
    std::vector<RtfCellDef> cells;
};
