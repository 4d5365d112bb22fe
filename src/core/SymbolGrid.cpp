#include "core/SymbolGrid.h"

#include "core/CodePage.h"

namespace {

struct Fill {
    QList<SymbolGrid::Cell> cells;
    int perRow = 0;
    int hiddenRows = 0;
};

Fill fill(int start)
{
    using G = SymbolGrid;
    Fill f;
    int row = 1, rowFirst = 1;
    for (int i = 1; i <= G::CellCount; ++i) {
        const int code = i + start + 32;
        if (code > G::LastCode)
            break;
        double left = 100 + (G::CellWidth - 20) * double(i - rowFirst);
        if (left > G::AreaWidth - G::CellWidth) {
            rowFirst = i;
            if (f.perRow == 0)
                f.perRow = i - 1;
            ++row;
            if ((G::CellHeight - 20) * row + G::CellHeight > G::AreaHeight)
                ++f.hiddenRows;
            left = 100;
        }
        const double top = (G::CellHeight - 20) * (row - 0.7);
        f.cells.append({code, left, top});
    }
    return f;
}

} // namespace

QList<SymbolGrid::Cell> SymbolGrid::layout(int start) { return fill(start).cells; }

int SymbolGrid::perRow()
{
    static const int n = fill(0).perRow;
    return n;
}

int SymbolGrid::hiddenRows()
{
    static const int n = fill(0).hiddenRows;
    return n;
}

QString SymbolGrid::character(int code)
{
    if (code < 0 || code > 255)
        return {};
    switch (code) {
    case 129: case 141: case 143: case 144: case 157:
        return {};
    }
    return QString(CodePage::toUnicode(static_cast<unsigned char>(code)));
}
