#pragma once
#include "app/MDIForm1.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>


// The splash: shows for half a second, then loads the frame and goes away.
class Intro : public QWidget {
public:
    // `files` open in the frame instead of an untitled document; with `offerRecovery` the
    // frame offers what a run that did not end cleanly left.
    explicit Intro(const QStringList &files = {}, bool offerRecovery = false);
    MDIForm1 *frameWindow() const { return m_frame; }
    // Files handed over before the frame exists open with the first ones; later, in the frame.
    void openFiles(const QStringList &files);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Timer1_Timer();
    QPointer<MDIForm1> m_frame;
    QStringList m_files;
    bool m_offerRecovery = false;
};
