#include "platform/TrayIcon.h"
#include "platform/QtTrayIcon.h"

namespace {
TrayIcon::Factory &factory()
{
    static TrayIcon::Factory f;
    return f;
}
}

std::unique_ptr<TrayIcon> TrayIcon::create()
{
    if (factory())
        return factory()();
    return std::make_unique<QtTrayIcon>();
}

void TrayIcon::setFactory(Factory f) { factory() = std::move(f); }
