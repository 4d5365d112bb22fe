#include "platform/QtTrayIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

QtTrayIcon::QtTrayIcon() : m_icon(new QSystemTrayIcon(this))
{
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        switch (why) {
        case QSystemTrayIcon::DoubleClick: emit mouse(Mouse::LButtonDblClk, QCursor::pos()); break;
        case QSystemTrayIcon::Context: emit mouse(Mouse::RButtonUp, QCursor::pos()); break;
        case QSystemTrayIcon::Trigger: emit mouse(Mouse::LButtonUp, QCursor::pos()); break;
        default: break;
        }
    });
}

QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
void QtTrayIcon::setIcon(const QIcon &icon) { m_icon->setIcon(icon); }
void QtTrayIcon::setToolTip(const QString &text) { m_icon->setToolTip(text); }
void QtTrayIcon::setVisible(bool shown) { m_icon->setVisible(shown); }
bool QtTrayIcon::isVisible() const { return m_icon->isVisible(); }
