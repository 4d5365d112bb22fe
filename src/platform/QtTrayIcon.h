#pragma once
#include "platform/TrayIcon.h"

class QSystemTrayIcon;

// The notification-area icon through QSystemTrayIcon: a double click is LButtonDblClk, the
// context request RButtonUp, a plain click LButtonUp.
class QtTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    QtTrayIcon();
    ~QtTrayIcon() override;
    bool isAvailable() const override;
    void setIcon(const QIcon &icon) override;
    void setToolTip(const QString &text) override;
    void setVisible(bool shown) override;
    bool isVisible() const override;

private:
    QSystemTrayIcon *m_icon;
};
