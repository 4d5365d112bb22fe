#include "platform/AddressOpener.h"

#include <QDesktopServices>

std::optional<QUrl> AddressOpener::allowedUrl(const QString &address)
{
    // Tolerant parsing: typed addresses carry brackets and stray characters; the scheme and host
    // checks below decide what may be opened.
    const QUrl url(address, QUrl::TolerantMode);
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

bool AddressOpener::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
