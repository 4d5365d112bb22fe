#pragma once
#include <QPushButton>

// The " -" button at the frame's top right (75 pixels left of its right edge, 6 below the top
// of its inside), which sends the frame to the tray. It follows every resize of the frame.
class TitlebarButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int FromRight = 75;
    static constexpr int FromTop = 6;
    static constexpr QSize Size{17, 14};

    explicit TitlebarButton(QWidget *frame);
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};
