#pragma once
#include <QStatusBar>

class QLabel;
class QProgressBar;

// The frame's status bar: panel 1 messages, panel 2 the caret, 3 the time, 4 the date, and a
// progress bar for long loads and saves; beside them the active document's encoding and zoom.
class FrameStatusBar : public QStatusBar {
public:
    explicit FrameStatusBar(QWidget *parent = nullptr);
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

private:
    void updateClock();
    QList<QLabel *> m_panels;
    QProgressBar *m_progress = nullptr;
    QLabel *m_zoom = nullptr;
    QLabel *m_encoding = nullptr;
};
