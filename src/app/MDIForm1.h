#pragma once
#include "document/DocumentTable.h"
#include "menus/MenuTable.h"
#include "platform/CommonDialog.h"

#include <QMainWindow>

class FrameStatusBar;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class QToolBar;
class Notepad;
class RichTextBox;

// The frame: toolbars, font boxes, rulers, status bar, document tabs and the document windows.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString AppTitle = QStringLiteral("Corvina");
    static inline const QString FrameCaption = QStringLiteral("Quire");
    enum Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

    MDIForm1();
    ~MDIForm1() override;

    // The start-up steps after the window exists (placement, fonts, first document).
    void Form_Load();

    CommonDialog CM1;
    DocumentTable documents;

    // Creates a document window; an empty name makes an untitled one. nullptr when nothing
    // was created (the name is already open, or the file cannot be read).
    Notepad *NewDocument(const QString &name);
    Notepad *activeDocument() const;

    // Status bar and font toolbar.
    void DocumentSelChange(RichTextBox *control);
    void setstatusbar(const QString &text);
    QString statusText(int panel) const;
    void UpdTextInfo();

    // Commands shared by the documents.
    void CloseAll();
    // Asks about each changed document; ends the program unless one is cancelled.
    void Exit();
    bool isEnding() const { return m_ending; }
    void Arrange(Arrangement how);
    void SetAllWindowStates(Qt::WindowStates state);
    void ApplyViewToggle(const QString &item, bool on);

    // Toolbar dispatch on a button's key.
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar2_ButtonClick(const QString &key, bool checked);
    void Toolbar3_ButtonClick(const QString &key);
    void Toolbar4_ButtonClick(const QString &key);

    QToolBar *toolbar(int n) const;
    QAction *toolButton(int toolbar, const QString &key) const;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QWidget *Picture1 = nullptr;
    QWidget *Picture2 = nullptr;
    QWidget *Picture3 = nullptr;
    QWidget *Picture4 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QMdiArea *mdiArea = nullptr;
    const BuiltMenus &frameMenus() const { return m_frameMenus; }

    // Placement in twips, as stored.
    void storePlacement();
    void restorePlacement();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildToolbars();
    void buildFontBoxes();
    void buildCentre();
    void showMenusOf(Notepad *doc);
    void subWindowActivated(QMdiSubWindow *w);
    void fontBoxChosen(QComboBox *box);
    bool closeDocuments(bool stopOnCancel);
    void removeTab(int number);
    void renameTab(Notepad *doc);
    void TabStrip1_Click(int index);

    BuiltMenus m_frameMenus;
    QList<QToolBar *> m_toolbars;
    FrameStatusBar *m_statusBar = nullptr;
    bool m_ending = false;
    QPointer<Notepad> m_shownMenus;
};

// The frame of this run (set while it exists).
MDIForm1 *frame();
