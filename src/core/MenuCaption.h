#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// What a menu caption asks of the drawn menus: the markers at its start, help text between
// "|" characters, the icon found by tag, and which item an access key picks.
class MenuCaption {
public:
    enum class Mark { None, Check, Radio };

    // Reads the leading marker ("#" check, "*" radio, "-" separator, "&1 " window-list
    // entry) and the help text; `text` keeps "&" and any tab with its shortcut.
    static MenuCaption parse(const QString &caption);
    // The caption that gives this one back through parse.
    QString compose() const;

    QString text;
    QString help;
    Mark mark = Mark::None;
    bool separator = false;

    // Index of the first non-empty tag equal to `text` over the shorter length, ignoring
    // case; -1 when none. "&New" matches "&New ...\tCtrl+N".
    static int iconIndex(const QStringList &tags, const QString &text);

    // The character after the first "&", or a null QChar.
    static QChar accessKeyOf(const QString &text);
    struct KeyChoice {
        int index = -1;        // the item to act on; -1 when no item has the key
        bool execute = false;  // one match runs it; several only select
    };
    // `current` is the highlighted item, or -1.
    static KeyChoice accessKey(const QStringList &texts, QChar key, int current);
};
