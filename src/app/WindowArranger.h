#pragma once
#include <Qt>

class QMdiArea;
class QWidget;

// Tiling, cascading and the all-windows state commands over the frame's document area.
class WindowArranger {
public:
    enum Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

    static void arrange(QMdiArea *area, Arrangement how);
    // Every window of the program except `frame`: the document windows and the top-level
    // windows marked with the property "corvinaToolWindow".
    static void setAllStates(QMdiArea *area, const QWidget *frame, Qt::WindowStates state);
};
