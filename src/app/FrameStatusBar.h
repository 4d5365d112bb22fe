#pragma once
#include <QStatusBar>

class QLabel;

// The frame's status bar: panel 1 messages, panel 2 the caret, 3 the time, 4 the date.
class FrameStatusBar : public QStatusBar {
public:
    explicit FrameStatusBar(QWidget *parent = nullptr);
    // Panels are numbered from 1.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;

private:
    void updateClock();
    QList<QLabel *> m_panels;
};
