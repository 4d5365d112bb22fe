#pragma once
#include "document/Workspace.h"

#include <Qt>

class QMdiArea;
class QWidget;

// Tiling, cascading and the all-windows state commands over the frame's document area.
class WindowArranger {
public:
    static void arrange(QMdiArea *area, Workspace::Arrangement how);
    // Every window of the program except `frame`: the document windows, the shown top-level
    // windows that `frame` owns (the HTML editor, the browser) and those marked with the
    // property "corvinaToolWindow".
    static void setAllStates(QMdiArea *area, const QWidget *frame, Qt::WindowStates state);
    // A shown top-level window of the program, other than `frame`, that the state commands move.
    static bool takesPart(const QWidget *top, const QWidget *frame);
};
