#pragma once
#include "commands/CommandRegistry.h"
#include "document/BuiltMenus.h"
#include "document/DocumentTable.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class AutoSaver;
class FileTreePane;
class RecoveryStore;
struct RecoveryEntry;
class FrameStatusBar;
class TitlebarButton;
class clsSysTray;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class QTimer;
class QToolBar;
class RichTextBox;
class Ruler;

// The frame: toolbars, font boxes, rulers, status bar, document tabs and the document windows.
class MDIForm1 : public QMainWindow, public Workspace {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    // The start-up steps after the window exists (placement, fonts, first documents): the
    // files given, each in its own window, or one untitled document when none opens. With
    // `offerRecovery` (the only program running) the documents a run that did not end cleanly
    // left in the recovery folder are offered first.
    void Form_Load(const QStringList &files = {}, bool offerRecovery = false);
    // Files handed over from the command line or another start: each opens as File > Open
    // opens it, and the frame comes to the front.
    void openFiles(const QStringList &files);

    // Workspace
    Notepad *activeDocument() const override;
    Notepad *NewDocument(const QString &name) override;
    QList<Notepad *> documents() const override { return m_documents.open(); }
    void activate(Notepad *doc) override;
    CommonDialog &commonDialog() override { return m_cm1; }
    QWidget *frameWidget() override { return this; }
    void Arrange(Arrangement how) override;
    void SetAllWindowStates(Qt::WindowStates state) override;
    void setViewShown(View part, bool on) override;
    bool isViewShown(View part) const override;
    void CloseAll() override;
    void Exit() override;
    bool isEnding() const override { return m_ending; }
    void setMessage(const QString &text) override;
    bool runCommand(const QString &id) override;

    // Offers the recovery folder's entries of runs that are no longer running ("Recover
    // documents"); true when there were any.
    bool offerRecovery();
    // Opens an entry as a changed document under its old caption; nullptr when it cannot be read.
    Notepad *recoverDocument(const RecoveryEntry &e);
    AutoSaver &autoSaver() const { return *m_autoSaver; }
    RecoveryStore &recoveryStore() const { return *m_recovery; }

    CommonDialog &CM1() { return m_cm1; }
    const DocumentTable &documentTable() const { return m_documents; }
    const CommandRegistry &commands() const { return m_commands; }

    // Status bar and font toolbar.
    void DocumentSelChange(RichTextBox *control);
    void setstatusbar(const QString &text);
    QString statusText(int panel) const;
    // The active document's zoom as the status bar shows it.
    QString zoomText() const;
    // The status bar's encoding panel (the active document's format).
    QString encodingText() const;
    void UpdTextInfo();

    // Toolbar dispatch on a button's key; a key not in the toolbar does nothing.
    void Toolbar1_ButtonClick(const QString &key) { toolbarClick(1, key); }
    void Toolbar2_ButtonClick(const QString &key) { toolbarClick(2, key); }
    void Toolbar3_ButtonClick(const QString &key) { toolbarClick(3, key); }
    void Toolbar4_ButtonClick(const QString &key) { toolbarClick(4, key); }

    QToolBar *toolbar(int n) const;
    QAction *toolButton(int toolbar, const QString &key) const;
    QComboBox *Combo1() const { return m_combo1; }
    QComboBox *Combo2() const { return m_combo2; }
    Ruler *Picture1() const { return m_picture1; }      // horizontal ruler
    Ruler *Picture2() const { return m_picture2; }      // vertical ruler
    QWidget *Picture3() const { return m_picture3; }    // file-tree pane
    FileTreePane *fileTree() const { return m_fileTree; }
    QWidget *Picture4() const { return m_picture4; }    // strip holding the document tabs
    QTabBar *TabStrip1() const { return m_tabStrip1; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    const BuiltMenus &frameMenus() const { return m_frameMenus; }

    // Placement in twips, as stored.
    void storePlacement();
    void restorePlacement();
    // With nothing stored, a screen of at least 1024 x 768 gives the frame the room its
    // toolbars and status bar ask for.
    void makeRoomAtFirstStart();

    // Tray icon and the title-bar button.
    clsSysTray *sysTray() const { return gSysTray.get(); }
    TitlebarButton *titlebarButton() const { return m_cmdInTitlebar; }
    // Minimises the frame, then hides it behind the tray icon when the desktop has a tray.
    void cmdInTitlebar_Click();
    void restoreFromTray();
    // Ends the program as Exit does, asking about changed documents; the icon stays on Cancel.
    void quitFromTray();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Files dropped anywhere on the frame (tabs, empty area, a document) open as documents.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // A document window for `name` (empty: untitled) numbered `n`, with its menus, tab and
    // signals; the file is not read.
    Notepad *addDocumentWindow(int n, const QString &name);
    void buildToolbars();
    void buildFontBoxes();
    void buildCentre();
    void toolbarClick(int bar, const QString &key);
    void showMenusOf(Notepad *doc);
    void subWindowActivated(QMdiSubWindow *w);
    void fontBoxChosen(QComboBox *box);
    void showSelectionSize(RichTextBox *control);
    // Caret text and font toolbar again once the content has changed under a caret that stayed.
    void documentChanged(Notepad *doc);
    void selectTabOf(const Notepad *doc);
    bool closeDocuments(bool stopOnCancel);
    // Closes the frame's own windows that ask before the program ends (the HTML editor);
    // false when one of them stays open.
    bool closeAskingWindows();
    void removeTab(int number);
    // A document's window is closing: the one used before it becomes the active one.
    void documentUnloaded(int number);
    void renameTab(Notepad *doc);
    void TabStrip1_Click(int index);

    std::unique_ptr<RecoveryStore> m_recovery;
    std::unique_ptr<AutoSaver> m_autoSaver;
    CommandRegistry m_commands;
    CommonDialog m_cm1;
    DocumentTable m_documents;
    BuiltMenus m_frameMenus;
    QList<QToolBar *> m_toolbars;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    Ruler *m_picture1 = nullptr;
    Ruler *m_picture2 = nullptr;
    QWidget *m_picture3 = nullptr;
    FileTreePane *m_fileTree = nullptr;
    TitlebarButton *m_cmdInTitlebar = nullptr;
    std::unique_ptr<clsSysTray> gSysTray;
    QWidget *m_picture4 = nullptr;
    QTabBar *m_tabStrip1 = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    FrameStatusBar *m_statusBar = nullptr;
    QTimer *m_selectionRefresh = nullptr;
    bool m_ending = false;
    QPointer<Notepad> m_shownMenus;
    // Document numbers, the most recently active first.
    QList<int> m_usedOrder;
};
