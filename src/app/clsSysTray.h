#pragma once
#include "platform/TrayIcon.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

// The frame's icon in the notification area. MinToSysTray hides the source window behind the
// icon; a double click on the icon (when DefaultDblClk) brings it back in the normal state.
class clsSysTray : public QObject {
    Q_OBJECT
public:
    clsSysTray();
    ~clsSysTray() override;

    void setSourceWindow(QWidget *window);
    QWidget *SourceWindow() const { return m_source; }
    void setIcon(const QIcon &icon);
    void setToolTip(const QString &text);
    QString ToolTip() const { return m_toolTip; }
    bool DefaultDblClk() const { return m_defaultDblClk; }
    void setDefaultDblClk(bool on) { m_defaultDblClk = on; }

    // False when the desktop has no notification area; hiding the window would lose it.
    bool isAvailable() const { return m_icon->isAvailable(); }
    bool isInSysTray() const { return m_icon->isVisible(); }
    void IconInSysTray();
    void RemoveFromSysTray();
    void MinToSysTray();
    // Shows the source window in its normal state and takes the icon away.
    void restoreSource();

signals:
    void LButtonDblClk();
    void LButtonDown();
    void LButtonUp();
    void RButtonDblClk();
    void RButtonDown();
    void RButtonUp(QPoint at);

private:
    void onMouse(TrayIcon::Mouse what, QPoint at);

    std::unique_ptr<TrayIcon> m_icon;
    QPointer<QWidget> m_source;
    QString m_toolTip;
    bool m_defaultDblClk = true;
    bool m_busy = false;
};
