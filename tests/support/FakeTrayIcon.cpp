#include "support/FakeTrayIcon.h"

#include <QPointer>

namespace {
QPointer<FakeTrayIcon> g_last;
}

FakeTrayIcon::~FakeTrayIcon() = default;

void FakeTrayIcon::install(bool available)
{
    TrayIcon::setFactory([available] {
        auto icon = std::make_unique<FakeTrayIcon>(available);
        g_last = icon.get();
        return std::unique_ptr<TrayIcon>(std::move(icon));
    });
}

void FakeTrayIcon::uninstall() { TrayIcon::setFactory(nullptr); }

FakeTrayIcon *FakeTrayIcon::last() { return g_last; }
