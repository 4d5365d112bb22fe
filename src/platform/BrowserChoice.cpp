#include "platform/BrowserChoice.h"

#include "platform/AddressOpener.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace {
BrowserChoice::Window &window()
{
    static BrowserChoice::Window w;
    return w;
}
}

BrowserChoice::Choice BrowserChoice::current()
{
    const QString v = Services::settings().get(Section, Key);
    if (v == QLatin1String("Default"))
        return Choice::Default;
    if (v == QLatin1String("Internal"))
        return Choice::Internal;
    return Choice::Unset;
}

void BrowserChoice::set(Choice choice)
{
    if (choice == Choice::Unset)
        return;  // nothing chosen: the stored state stays
    Services::settings().set(Section, Key, choice == Choice::Default ? "Default" : "Internal");
}

void BrowserChoice::setWindow(Window w) { window() = std::move(w); }

bool BrowserChoice::openLink(QWidget *owner, const QString &address)
{
    if (current() == Choice::Internal && window()) {
        const std::optional<QUrl> url = AddressOpener::allowedUrl(address);
        if (url && url->scheme().toLower() != QLatin1String("mailto")) {
            window()(owner, url->toString());
            return true;
        }
    }
    // The opener decides what the desktop may be handed.
    return Services::opener().open(address);
}
