#pragma once
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>

// An icon in the desktop's notification area. The program makes its icons through create(),
// which tests point at a fake.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum class Mouse { LButtonDblClk, LButtonDown, LButtonUp, RButtonDblClk, RButtonDown, RButtonUp };

    using Factory = std::function<std::unique_ptr<TrayIcon>()>;
    static std::unique_ptr<TrayIcon> create();
    // nullptr puts the real one back.
    static void setFactory(Factory factory);

    // False when the desktop has no notification area (as on many Wayland desktops).
    virtual bool isAvailable() const = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setVisible(bool shown) = 0;
    virtual bool isVisible() const = 0;

signals:
    // `at` is the pointer's screen position.
    void mouse(TrayIcon::Mouse what, QPoint at);
};
