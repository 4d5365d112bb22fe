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

private:
    bool m_active;
};
