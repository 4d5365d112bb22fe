#pragma once
#include "platform/TrayIcon.h"

// A notification area that only records; `available` says whether the desktop has one.
// Install makes every icon the program creates a FakeTrayIcon, reachable by last().
class FakeTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit FakeTrayIcon(bool available) : m_available(available) {}
    ~FakeTrayIcon() override;
    bool isAvailable() const override { return m_available; }
    void setIcon(const QIcon &i) override { icon = i; }
    void setToolTip(const QString &text) override { toolTip = text; }
    void setVisible(bool shown) override { visible = shown; }
    bool isVisible() const override { return visible; }
    // What the desktop would report for a mouse event on the icon.
    void send(Mouse what) { emit mouse(what, QPoint(10, 10)); }

    QIcon icon;
    QString toolTip;
    bool visible = false;

    static void install(bool available);
    static void uninstall();
    static FakeTrayIcon *last();

private:
    bool m_available;
};
