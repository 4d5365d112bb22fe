#pragma once
#include <QWidget>

class MDIForm1;

// The splash: shows for half a second, then loads the frame and goes away.
class Intro : public QWidget {
public:
    Intro();
    MDIForm1 *frameWindow() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Timer1_Timer();
    MDIForm1 *m_frame = nullptr;
};
