#pragma once
#include "core/FileFormat.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QToolBar;
class RichTextBox;
class Workspace;

// "Quire - HTML Editor": the source text of one web page, with fragment menus, link and
// picture dialogs and a preview in the browser window. One per process, owned by the frame.
class HTMLEditor : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Quire - HTML Editor");
    static inline const QString SaveQuestion = QStringLiteral("Do you want to save your current project?");
    static inline const QString FileFilter = QStringLiteral("HTML Files (*.html);;HTM Files (*.htm)");
    // Asked on Save when the page's encoding (%1) cannot hold a character (%3, in line %2).
    static inline const QString UnencodableQuestion = QStringLiteral(
        "The page's encoding, %1, cannot hold some of its characters, the first in line %2: \"%3\".\r\n"
        "Write them as HTML character references (such as &#8364;)?");

    // The window if it exists.
    static HTMLEditor *instance();
    // Creates the window on first use (owned by `frame`), otherwise brings it to the front.
    // `workspace` runs the commands this window shares with the document windows (About).
    static HTMLEditor *showEditor(QWidget *frame, Workspace *workspace = nullptr);
    // Where previews are written: a private folder of this run (PreviewFolder); empty, with
    // the reason in `error`, when it cannot be made.
    static QString previewFile(QString *error = nullptr);
    // Tests keep previews in a temporary folder; empty restores the default.
    static void setPreviewFolder(const QString &folder);

    RichTextBox *RichTextBox1 = nullptr;
    QWidget *CoolBar1 = nullptr;
    QToolBar *Toolbar1 = nullptr;

    QAction *menuItem(const QString &name) const { return m_items.value(name); }
    QAction *toolButton(const QString &key) const { return m_buttons.value(key); }
    // Runs a menu item by its control name.
    void trigger(const QString &name);
    void Toolbar1_ButtonClick(const QString &key);

    void mnunew_Click();
    void open_Click();
    // False when nothing was written (dialog cancelled, or the file could not be written).
    bool save_Click();
    void mnuprev_Click();
    void mnutoolbar_Click();
    // Replaces the selection with `text`; the caret ends after it.
    void insertAtCaret(const QString &text);
    // Changed since the window was created, opened, saved or renewed.
    bool isChanged() const;
    // The encoding, byte-order mark and line break of the page last opened or saved (a new
    // page's: UTF-8, CR LF); Save keeps them, or follows the charset the page declares.
    const FileFormat &pageForm() const { return m_form; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    explicit HTMLEditor(QWidget *frame);
    void buildMenus();
    void buildToolbar();
    void installMenuDecoration();
    void runItem(const QString &name);
    void markClean();
    void showError(const QString &what, const QString &path, const QString &reason);
    void layOut();
    // The page's bytes for `form`; asks first when the encoding cannot hold a character, and
    // gives nullopt when the answer is No.
    std::optional<QByteArray> pageBytes(const QString &text, const FileFormat &form, bool ask);

    QHash<QString, QAction *> m_items;
    QHash<QString, QAction *> m_buttons;
    QString m_cleanText;
    FileFormat m_form;
    // The folder of the page last opened or saved, where the preview finds what the page
    // names by relative addresses; empty for a new page.
    QString m_pageFolder;
    QPointer<QWidget> m_frame;
    Workspace *m_workspace = nullptr;

    static QPointer<HTMLEditor> s_instance;
    static QString s_previewFolder;
};
