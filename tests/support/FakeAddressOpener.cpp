#include "support/FakeAddressOpener.h"

bool FakeAddressOpener::open(const QString &address)
{
    opened.append(address);
    return true;
}
