#include "app/TitlebarButton.h"

#include <QEvent>

TitlebarButton::TitlebarButton(QWidget *frame) : QPushButton(" -", frame)
{
    setObjectName("cmdInTitlebar");
    setToolTip("Send to tray");
    setFixedSize(Size);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet("QPushButton { padding: 0px; margin: 0px; }");
    frame->installEventFilter(this);
    place();
}

void TitlebarButton::place()
{
    move(parentWidget()->width() - FromRight, FromTop);
    raise();
}

bool TitlebarButton::eventFilter(QObject *watched, QEvent *e)
{
    // The menu bar and tool bars are laid out on resize and show; stay above them.
    if (watched == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                                      e->type() == QEvent::LayoutRequest))
        place();
    return QPushButton::eventFilter(watched, e);
}
