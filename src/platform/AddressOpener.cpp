#include "platform/AddressOpener.h"

#include <QDesktopServices>

std::optional<QUrl> AddressOpener::allowedUrl(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    // A web address without a host would only confuse the browser.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    return std::nullopt;
}

bool AddressOpener::open(const QString &address)
{
    const std::optional<QUrl> url = allowedUrl(address);
    if (!url)
        return false;
    QDesktopServices::openUrl(*url);
    return true;
}
