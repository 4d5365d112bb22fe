#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// Hands web and mail addresses to the desktop's handler (browser or mail program).
// Only http, https and mailto URLs are ever passed on; anything else is dropped quietly.
class AddressOpener {
public:
    AddressOpener() = default;
    AddressOpener(const AddressOpener &) = delete;
    AddressOpener &operator=(const AddressOpener &) = delete;
    virtual ~AddressOpener() = default;

    // True when the address was handed on (not whether a handler took it).
    virtual bool open(const QString &address);
    // A local file (the HTML preview) in the desktop's browser.
    virtual bool openFile(const QString &path);

    // The URL the address stands for, when it is one this opener may open.
    static std::optional<QUrl> allowedUrl(const QString &address);
};
