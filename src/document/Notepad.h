#pragma once
#include "core/DocumentHistory.h"
#include "core/DocumentState.h"
#include "document/BuiltMenus.h"

#include <QWidget>
#include <memory>

class DiskWatch;
class QMdiSubWindow;
class RichTextBox;
class Workspace;

// One document window: a rich-text control, its menus and the window's own life cycle.
// The frame builds its menus and binds them to commands (setMenus), then runs Form_Load.
class Notepad : public QWidget {
    Q_OBJECT
public:
    static inline const QString Changed = QStringLiteral("DocChanged");
    static inline const QString NotChanged = QStringLiteral("notchanged");
    static inline const QString UntitledPrefix = DocumentState::UntitledPrefix;

    enum class WordWrap { None, WindowEdge };

    // `path` empty makes an untitled document.
    Notepad(int number, const QString &path, Workspace &workspace);
    ~Notepad() override;

    RichTextBox *Text1 = nullptr;
    // Hidden scratch copy of the text for page layout.
    RichTextBox *rtfTmp = nullptr;

    const DocumentState &state() const { return m_state; }
    int number() const { return m_state.number(); }
    QString caption() const { return m_state.caption(); }
    bool isUntitled() const { return m_state.isUntitled(); }
    // Gives the document a file (Save As, first Save); retitles the window and its tab.
    void setPath(const QString &path);
    // The changed marker as the classic control's Tag held it: Changed or NotChanged. It means
    // the text differs from the last load, save or revert (Undo back to that text clears it);
    // "Revert to saved" is enabled while a titled document is changed. NotChanged also tells
    // the history that the text now is the file's.
    QString changedMarker() const { return m_state.isChanged() ? Changed : NotChanged; }
    void setChangedMarker(const QString &marker);

    // Replace the text with a file (or its bytes, already read), which leaves the document
    // unchanged and in the file's format. False with Text1->lastError() when it cannot be read.
    // `type` as RichTextBox::LoadFile takes it (0 RTF, 1 plain text); Save then keeps the format
    // the file was read in.
    bool loadFile(const QString &path, int type = 0);
    bool loadBytes(QByteArray bytes, const QString &name = QString());
    // Puts recovered RTF, and the edits of `journal` made since it (RecoveryJournal), in place of
    // the text: the document stays changed, with `format` for Save and the caret at `caret`.
    // False with Text1->lastError() when it cannot be read.
    bool loadRecovered(QByteArray rtf, const FileFormat &format, int caret, const QByteArray &journal = {});
    // Writes the document; on success it is unchanged and saved in `format` from now on.
    bool saveFile(const QString &path, const FileFormat &format);
    // True when the file was changed by another program since the window last read or wrote it.
    bool fileChangedOnDisk() const;
    // The window's number as decimal text.
    QString Tag() const { return QString::number(number()); }

    void setMenus(const BuiltMenus &menus) { m_menus = menus; }
    const BuiltMenus &menus() const { return m_menus; }
    QAction *action(const QString &name) const { return m_menus.actions.value(name); }
    // Runs a menu command by control name, as a click on the item would.
    void trigger(const QString &name);
    QMdiSubWindow *subWindow() const;
    Workspace &workspace() const { return m_workspace; }

    // Window events.
    void Form_Load();
    void Form_Activate();
    // The close request: true when the window may close (may ask and save).
    bool QueryUnload();

    void ApplyWordWrap(WordWrap mode);
    // Reverses the newest recorded change / re-applies the newest undone one; either way the
    // editor gets the focus.
    void Undo();
    void Redo();

    // The window's own undo and redo history, recorded by the change handler.
    const UndoHistory &history() const { return m_history->history(); }
    // Runs `edit`, whose change of formats joins the newest history entry where it meets that
    // entry's stretch (see DocumentHistory::amend).
    void amendLastChange(const std::function<void()> &edit) { m_history->amend(edit); }

signals:
    void captionChanged(Notepad *doc);
    // The changed marker was set or cleared.
    void changedMarkerChanged(Notepad *doc);
    // After the window has handled a change of its text (marker set, history recorded).
    void textChanged();
    // The caret or selection of Text1 moved; the frame updates its status bar and toolbar.
    void selectionChanged(Notepad *doc);
    // The format Save writes (type, encoding, line break) was set by a load or save.
    void formatChanged(Notepad *doc);
    // The window has agreed to close and is going away.
    void unloaded(int number);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FixMenus();
    // The window load's run of the change handler: records the base entry.
    void Text1_Change();
    // Every change notice of Text1's document (positions in the document's own counting).
    void Text1_Change(int position, int removed, int added);
    // A file was read into Text1.
    void Text1_Loaded();
    // Enter: one paragraph break, one change, the paragraph's and the typing formats kept.
    void Text1_Enter();
    void Text1_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void fillWindowList();
    void updateRevert();
    void loaded(const FileFormat &format);

    Workspace &m_workspace;
    DocumentState m_state;
    BuiltMenus m_menus;
    QList<QAction *> m_windowList;
    std::unique_ptr<DocumentHistory> m_history;
    DiskWatch *m_diskWatch = nullptr;
};
