#pragma once
#include "core/UndoHistory.h"
#include "menus/MenuTable.h"

#include <QWidget>
#include <functional>

class MDIForm1;
class QMdiSubWindow;
class RichTextBox;

// One document window: a rich-text control, its menus and the window's own life cycle.
class Notepad : public QWidget {
    Q_OBJECT
public:
    static inline const QString Changed = QStringLiteral("DocChanged");
    static inline const QString NotChanged = QStringLiteral("notchanged");
    static inline const QString UntitledPrefix = QStringLiteral("Untitled:");

    Notepad(int number, const QString &caption, MDIForm1 *frame);
    ~Notepad() override;

    RichTextBox *Text1 = nullptr;
    RichTextBox *rtfTmp = nullptr;

    int number() const { return m_number; }
    QString caption() const { return windowTitle(); }
    // Renames the document and its tab.
    void setCaption(const QString &caption);
    bool isUntitled() const { return caption().startsWith(UntitledPrefix); }
    QString changedMarker() const;
    void setChangedMarker(const QString &marker);

    const BuiltMenus &menus() const { return m_menus; }
    QAction *action(const QString &name) const { return m_menus.actions.value(name); }
    // Runs a menu command by control name, as a click on the item would.
    void trigger(const QString &name);
    // Sets the handler of a menu item (features install their commands this way).
    void setCommand(const QString &name, std::function<void()> handler);
    QMdiSubWindow *subWindow() const;

    // Window events.
    void Form_Activate();
    // The close request: true when the window may close (may ask and save).
    bool QueryUnload();

    // Commands of this window that other windows' toolbars share.
    void ApplyWordWrap(int mode);
    // Reverses the newest recorded change / re-applies the newest undone one; either way the
    // editor gets the focus.
    void Undo();
    void Redo();

    // The window's own undo and redo history, recorded by the change handler.
    const UndoHistory &history() const { return m_history; }

    MDIForm1 *frameWindow() const { return m_frame; }

signals:
    void captionChanged(Notepad *doc);
    // After the window has handled a change of its text (marker set, history recorded).
    void textChanged();
    // The window has agreed to close and is going away.
    void unloaded(int number);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void FixMenus();
    void connectCommands();
    void Text1_Change();
    void Text1_SelChange();
    void Text1_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void toggleFormat(const QString &item, void (RichTextBox::*set)(bool));
    void changeIndent(bool increase);
    void changeCase(bool upper);
    void mnufont_Click();
    void mnuwordwrap_Click();
    void mnuusesounds_Click();
    void mnupathandfile_Click();
    void mnuobject_Click();
    void applyEdit(const UndoEdit &e);
    void mnuoptions_Click();
    void viewToggle(const QString &item);
    void fillWindowList();

    MDIForm1 *m_frame;
    int m_number;
    BuiltMenus m_menus;
    QHash<QString, std::function<void()>> m_commands;
    QList<QAction *> m_windowList;
    UndoHistory m_history;
};
