#pragma once
#include <QStatusBar>
#include <memory>

class KeyboardLocks;
class QLabel;
class QProgressBar;
class QTimer;

// The frame's status bar: panel 1 messages, panel 2 the caret, 3 the time, 4 the date, and a
// progress bar for long loads and saves; beside them the active document's encoding and zoom,
// and the lock panels: "CAPS" and "NUM" (dimmed while the lock is off, hidden where the
// desktop cannot tell) and "INS" or "OVR" for the active document's typing mode.
class FrameStatusBar : public QStatusBar {
public:
    // How often the lock keys are read besides their own key presses (another program may
    // have the keyboard when they are pressed).
    static constexpr int LockPollMs = 500;

    explicit FrameStatusBar(QWidget *parent = nullptr);
    ~FrameStatusBar() override;
    // Panels are numbered from 1.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    // Shown while a file loads or saves (see BusyIndicator).
    QProgressBar *progressBar() const { return m_progress; }
    // The active document's zoom level ("100 %").
    void setZoomText(const QString &text);
    QString zoomText() const;
    // The active document's file format: "RTF", or its encoding and line break.
    void setEncodingText(const QString &text);
    QString encodingText() const;
    // The active document types over its text ("OVR") rather than inserting ("INS").
    void setOverwrite(bool on);
    // Reads the lock keys again.
    void refreshLocks();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void updateClock();
    QLabel *addLockPanel(const char *name, const QString &text, const QString &tip);
    std::unique_ptr<KeyboardLocks> m_locks;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_insert = nullptr;
    QTimer *m_lockRefresh = nullptr;
    QList<QLabel *> m_panels;
    QProgressBar *m_progress = nullptr;
    QLabel *m_zoom = nullptr;
    QLabel *m_encoding = nullptr;
};
