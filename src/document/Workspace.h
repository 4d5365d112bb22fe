#pragma once
#include <QList>
#include <QString>
#include <Qt>

class CommonDialog;
class Notepad;
class QWidget;

// What the document windows, commands and subsystems may ask of the frame. The frame
// implements it; nothing below the application layer knows the frame itself.
class Workspace {
public:
    static inline const QString AppTitle = QStringLiteral("Corvina");
    static inline const QString FrameCaption = QStringLiteral("Quire");

    enum class Arrangement { Cascade, TileHorizontal, TileVertical, ArrangeIcons };
    // The parts of the frame that the View menu shows and hides.
    enum class View {
        StandardToolbar, FontToolbar, ToolsToolbar, OthersToolbar,
        Rulers, StatusBar, FileTree, DocumentTabs, StayOnTop
    };

    virtual ~Workspace() = default;

    // The frame's active document window at this moment, or nullptr.
    virtual Notepad *activeDocument() const = 0;
    // Creates a document window; an empty name makes an untitled one. nullptr when nothing
    // was created: the file is already open (its window is brought forward instead), or it
    // cannot be read (the user is told why).
    virtual Notepad *NewDocument(const QString &name) = 0;
    // Open documents in creation order.
    virtual QList<Notepad *> documents() const = 0;
    // Brings a document window to the front.
    virtual void activate(Notepad *doc) = 0;
    // The one common dialog `CM1`; it keeps the values of its last use.
    virtual CommonDialog &commonDialog() = 0;
    // Parent for dialogs that belong to the frame rather than to one document.
    virtual QWidget *frameWidget() = 0;

    virtual void Arrange(Arrangement how) = 0;
    virtual void SetAllWindowStates(Qt::WindowStates state) = 0;
    virtual void setViewShown(View part, bool on) = 0;
    virtual bool isViewShown(View part) const = 0;

    virtual void CloseAll() = 0;
    // Asks about each changed document; ends the program unless one is cancelled.
    virtual void Exit() = 0;
    // True once the program is ending and windows close without asking.
    virtual bool isEnding() const = 0;
    // Runs a registered command as the frame's own toolbar would; false when it did not run.
    virtual bool runCommand(const QString &id) = 0;
    // Status bar panel 1.
    virtual void setMessage(const QString &text) = 0;
};
