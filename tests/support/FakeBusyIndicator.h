#pragma once
#include "platform/BusyIndicator.h"

#include <QList>
#include <QStringList>

// Records long operations and keeps the real cursor and bar behaviour.
class FakeBusyIndicator : public BusyIndicator {
public:
    void begin(const QString &text, bool withProgress) override;
    void setProgress(int percent) override;
    void end() override;

    QStringList begun;       // texts of the operations, "+" in front of those with a progress bar
    QList<int> progress;     // every value told
    int ended = 0;
    bool cursorWasBusy = false; // the wait cursor was up while an operation ran
};
