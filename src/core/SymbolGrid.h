#pragma once
#include <QList>
#include <QString>

// The symbol map's grid: the characters of codes 33 to 255 of the code page in cells of
// 315 x 375 twips that overlap by 20, laid out row by row in a 5895 x 3735 area.
class SymbolGrid {
public:
    static constexpr int FirstCode = 33;
    static constexpr int LastCode = 255;
    static constexpr int CellCount = LastCode - FirstCode + 1;   // 223
    static constexpr int AreaWidth = 5895, AreaHeight = 3735;
    static constexpr int CellWidth = 315, CellHeight = 375;

    struct Cell {
        int code;
        double left, top;   // twips inside the grid area
    };

    // The cells from code FirstCode + `start` on.
    static QList<Cell> layout(int start);
    // Cells in a full row (19).
    static int perRow();
    // Rows of the full grid that do not fit the area (3): the scroll bar's maximum.
    static int hiddenRows();
    // The character a cell shows; empty for the five codes the code page leaves undefined.
    static QString character(int code);
};
