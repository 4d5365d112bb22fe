#pragma once
#include <QString>
#include <functional>

class QWidget;

// Where link clicks and the HTML preview are shown: the desktop's browser or the program's own
// browser window. Until the user chooses, links go to the desktop and previews to the window.
class BrowserChoice {
public:
    enum class Choice { Unset, Default, Internal };
    static inline const QString Section = QStringLiteral("Options");
    static inline const QString Key = QStringLiteral("Browser");

    static Choice current();
    static void set(Choice choice);

    // Shows an address in the program's browser window; installed by the subsystem owning it.
    using Window = std::function<void(QWidget *owner, const QString &address)>;
    static void setWindow(Window window);

    // A clicked link: the desktop's handler, or the browser window when that is chosen (mail
    // addresses always go to the desktop). False when the address may not be opened.
    static bool openLink(QWidget *owner, const QString &address);
    // True when the preview file goes to the desktop's browser instead of the window.
    static bool previewOnDesktop() { return current() == Choice::Default; }
};
