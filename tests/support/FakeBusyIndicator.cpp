#include "support/FakeBusyIndicator.h"

#include <QGuiApplication>

void FakeBusyIndicator::begin(const QString &text, bool withProgress)
{
    begun.append((withProgress ? "+" : "") + text);
    BusyIndicator::begin(text, withProgress);
    const QCursor *c = QGuiApplication::overrideCursor();
    cursorWasBusy = cursorWasBusy || (c && c->shape() == Qt::WaitCursor);
}

void FakeBusyIndicator::setProgress(int percent)
{
    progress.append(percent);
    BusyIndicator::setProgress(percent);
}

void FakeBusyIndicator::end()
{
    ++ended;
    BusyIndicator::end();
}
