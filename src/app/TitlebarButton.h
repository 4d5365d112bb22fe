#pragma once
#include <QPointer>
#include <QPushButton>

class QMenuBar;
class QTimer;

// The " -" button at the frame's top right (75 pixels left of its right edge, 6 below the top
// of its inside), which sends the frame to the tray. It follows every resize of the frame. It
// lies over the menu bar's row, so where the menu titles reach that place it stands just right
// of them, or hides while there is no room for it there.
class TitlebarButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int FromRight = 75;
    static constexpr int FromTop = 6;
    static constexpr QSize Size{17, 14};
    // Space kept between the last menu title and the button beside it.
    static constexpr int Gap = 2;

    explicit TitlebarButton(QWidget *frame);
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Where the menu bar's titles (and its button for the titles that do not fit) end, in the
    // frame's coordinates; -1 with no menu bar.
    int titlesRight();

    QPointer<QMenuBar> m_bar;
    // Places the button again once the layouts of this turn are done: the menu bar is laid out
    // after the frame's resize, and after its titles change.
    QTimer *m_later = nullptr;
    bool m_placing = false;
};
