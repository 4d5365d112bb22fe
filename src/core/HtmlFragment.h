#pragma once
#include <QString>
#include <QStringList>

// A ready-made piece of HTML put at the caret of the HTML editor. The selection is always
// kept; where it goes depends on the shape. Line breaks are CR LF.
struct HtmlFragment {
    enum Shape {
        None,   // not a fragment (a submenu, a separator or another command)
        Wrap,   // pieces[0] + selection + pieces[1]
        Lead,   // pieces joined + selection
        Block,  // CR LF, then selection + the pieces as lines
        Lines,  // selection + the pieces as lines
    };
    Shape shape = None;
    QStringList pieces;

    // The text that replaces `selection`.
    QString insert(const QString &selection) const;
};
