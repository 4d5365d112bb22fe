#include "app/TitlebarButton.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

TitlebarButton::TitlebarButton(QWidget *frame) : QPushButton(" -", frame)
{
    setObjectName("cmdInTitlebar");
    setToolTip("Send to tray");
    setFixedSize(Size);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet("QPushButton { padding: 0px; margin: 0px; }");
    m_later = new QTimer(this);
    m_later->setSingleShot(true);
    m_later->setInterval(0);
    connect(m_later, &QTimer::timeout, this, &TitlebarButton::place);
    frame->installEventFilter(this);
    place();
}

int TitlebarButton::titlesRight()
{
    QWidget *frame = parentWidget();
    if (!m_bar) {
        m_bar = frame->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        if (!m_bar)
            return -1;
        m_bar->installEventFilter(this);
    }
    if (!m_bar->isVisible())
        return -1;
    // Titles that do not fit wait behind the bar's extension button, which then ends the row.
    const auto *more = m_bar->findChild<QToolButton *>("qt_menubar_ext_button", Qt::FindDirectChildrenOnly);
    const bool cut = more && more->isVisible();
    int right = cut ? more->geometry().right() : -1;
    for (QAction *a : m_bar->actions()) {
        const QRect r = a->isVisible() ? m_bar->actionGeometry(a) : QRect();
        if (!r.isEmpty() && (!cut || r.right() < more->x()))
            right = qMax(right, r.right());
    }
    return right < 0 ? -1 : m_bar->mapTo(frame, QPoint(right, 0)).x();
}

void TitlebarButton::place()
{
    // Reading the titles' places lays the menu bar out, which may call back here.
    if (m_placing)
        return;
    m_placing = true;
    QWidget *frame = parentWidget();
    const int right = titlesRight();
    int x = frame->width() - FromRight;
    if (right >= x)
        x = right + 1 + Gap;
    const bool room = x + Size.width() <= frame->width();
    move(x, FromTop);
    setVisible(room);
    raise();
    m_placing = false;
}

bool TitlebarButton::eventFilter(QObject *watched, QEvent *e)
{
    // The menu bar and tool bars are laid out on resize and show; stay above them.
    if (watched == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                                      e->type() == QEvent::LayoutRequest)) {
        place();
        m_later->start();
    } else if (watched == m_bar) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            m_later->start();
            break;
        default:
            break;
        }
    }
    return QPushButton::eventFilter(watched, e);
}
