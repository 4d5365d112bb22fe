#pragma once
#include "app/MDIForm1.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class FileBatchOpener;

// The splash: shows for half a second, then loads the frame and goes away.
class Intro : public QWidget {
public:
    // `files` (absolute local file names) open in the frame instead of an untitled document;
    // with `offerRecovery` the frame offers what a run that did not end cleanly left.
    explicit Intro(const QList<QByteArray> &files = {}, bool offerRecovery = false);
    MDIForm1 *frameWindow() const { return m_frame; }
    // Files handed over before the frame exists open after the first ones; later, in the frame.
    void openFiles(const QList<QByteArray> &files);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Timer1_Timer();
    QPointer<MDIForm1> m_frame;
    QPointer<FileBatchOpener> m_opener;
    QList<QByteArray> m_files;
    QList<QByteArray> m_handed;
    bool m_offerRecovery = false;
};
