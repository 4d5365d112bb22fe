#include "tools/ToolPlacement.h"

#include <QScreen>
#include <QWidget>

namespace ToolPlacement {

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

} // namespace ToolPlacement
