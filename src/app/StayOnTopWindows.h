#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// While the frame stays on top, every other window of the program does too. The desktop keeps
// a stay-on-top frame above all ordinary windows, the HTML editor and the browser included
// (it keeps only dialogs above the window they belong to), and a box asked with no window
// active would open hidden behind it.
class StayOnTopWindows : public QObject {
    Q_OBJECT
public:
    // Watches the windows the program opens from now on; a child of `frame`.
    explicit StayOnTopWindows(QWidget *frame);
    ~StayOnTopWindows() override;

    // Gives every other window the frame's stay-on-top state; run after the frame's changed.
    void follow();
    // A window of the kind that follows the frame: a top-level window, dialog or tool window.
    static bool follows(const QWidget *w, const QWidget *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool frameOnTop() const;
    void setOnTop(QWidget *w, bool on) const;

    QPointer<QWidget> m_frame;
};
