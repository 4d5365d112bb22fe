#pragma once
#include <QImage>
#include <QString>

class RichTextBox;

// What an editor shows against what Qt's own layout draws for the same document: the shown
// pixels are read from the window's backing store (what the user sees, stale parts included),
// the reference is a copy of the document laid out afresh by Qt at the same width, zoom and
// scroll position, with the same selection, highlights and caret.
class DisplayOracle {
public:
    // Lets posted events, paints and the layouts' timers run until the screen is current.
    static void settle();
    static QImage shown(RichTextBox *box);
    static QImage reference(RichTextBox *box);
    // Lines of the document as Qt's own layout breaks them at the box's width and zoom.
    static int referenceLineCount(RichTextBox *box);
    // The first paragraph the box's layout places otherwise than the reference; empty if none.
    static QString firstMisplaced(RichTextBox *box);
    // The pixels that differ; 0 when the screen is right.
    static int differences(const QImage &a, const QImage &b);
    // Empty when the box shows exactly the reference; otherwise what differs, with the two
    // pictures and their difference written beside `dumpBase` when it is given.
    static QString check(RichTextBox *box, const QString &dumpBase = QString());
};
