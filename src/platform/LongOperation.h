#pragma once
#include <QString>

// A scope that shows the busy cursor (and a progress bar when asked) for a long operation
// through Services::busy(). One not expected to be long shows nothing.
class LongOperation {
public:
    LongOperation(const QString &text, bool expectedLong, bool withProgress = false);
    ~LongOperation();
    LongOperation(const LongOperation &) = delete;
    LongOperation &operator=(const LongOperation &) = delete;

    void setProgress(int percent);
    // A Cancel button beside the progress bar, for an operation that lets the event loop run
    // between its steps; cancelled() is true once it was pressed.
    void offerCancel();
    bool cancelled() const;

private:
    bool m_active;
};
