#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QString>

class QPushButton;


// Long operations: a busy cursor while one runs and, for loading and saving, a progress bar in
// the frame's status bar (the frame hands its bar over with setBar). Operations may nest: the
// cursor stays until the outermost one ends and the bar follows the outermost one that has it.
class BusyIndicator {
public:
    BusyIndicator() = default;
    BusyIndicator(const BusyIndicator &) = delete;
    BusyIndicator &operator=(const BusyIndicator &) = delete;
    virtual ~BusyIndicator() = default;

    // `withProgress` asks for the progress bar, which starts at 0 and shows `text`.
    virtual void begin(const QString &text, bool withProgress);
    // 0..100, for the operation that has the bar.
    virtual void setProgress(int percent);
    virtual void end();
    // For an operation that lets the event loop run between its steps, right after its begin():
    // a "Cancel" button beside its bar, when it has the bar; cancelled() tells whether it was
    // pressed since. The button goes with the bar.
    void offerCancel();
    bool cancelled() const;

    void setBar(QProgressBar *bar) { m_bar = bar; }
    QProgressBar *bar() const { return m_bar; }
    int depth() const { return m_depth; }

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QPushButton> m_cancel;
    int m_depth = 0;
    int m_barDepth = 0; // depth of the operation that has the bar, 0 for none
};
