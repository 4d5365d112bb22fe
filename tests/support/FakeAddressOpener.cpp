#include "support/FakeAddressOpener.h"

bool FakeAddressOpener::open(const QString &address)
{
    opened.append(address);
    return true;
}

bool FakeAddressOpener::openFile(const QString &path)
{
    openedFiles.append(path);
    return true;
}
