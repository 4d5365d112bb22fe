#pragma once
#include "core/HyperlinkScanner.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class Notepad;
class RichTextBox;

// Web and mail addresses in one document window: finished words are marked on key release,
// the word under the pointer is tracked, and a click opens it when it looks like an address.
class HyperlinkHandler : public QObject {
    Q_OBJECT
public:
    // Attaches a handler to a new window's editor and runs the window's first link passes.
    static void install(Notepad &doc);

    explicit HyperlinkHandler(RichTextBox *text1);

    // The word under the pointer as last computed; empty at first.
    QString CurrentLink() const { return m_currentLink; }

    void Text1_KeyUp(int key);
    void Text1_MouseMove(const QPoint &pixel);
    void Text1_Click();

    // The word around a point of the editor's viewport, or an empty string.
    QString GetHyperlink(const QPoint &pixel) const;

    // The whole-text passes: mail addresses, then the "www.", "http:" and "mailto:" runs.
    static void markCreationLinks(RichTextBox *text1);
    // Blue and underlined, without moving the caret or changing the typing format.
    static void markLinks(RichTextBox *text1, const QList<HyperlinkScanner::Range> &ranges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RichTextBox *m_text1;
    QString m_currentLink;
};
