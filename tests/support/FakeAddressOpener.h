#pragma once
#include "platform/AddressOpener.h"

#include <QStringList>

// Records the addresses it is asked to open instead of starting a browser.
class FakeAddressOpener : public AddressOpener {
public:
    bool open(const QString &address) override;
    bool openFile(const QString &path) override;
    QStringList opened;
    QStringList openedFiles;
};
