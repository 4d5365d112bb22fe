#pragma once
#include "core/GotoLine.h"

#include <QDialog>

class CommandRegistry;
class Workspace;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Go To ...": moves the caret of the frame's active document to a numbered line, the start
// or the end of its text. Not modal; acts on whichever document is active when GO is pressed.
class GotoForm : public QDialog {
    Q_OBJECT
public:
    explicit GotoForm(Workspace &workspace, QWidget *parent = nullptr);

    // The window's "&Go to ..." command opens the dialog, not modal.
    static void registerCommands(CommandRegistry &registry);

    QRadioButton *GotoLine = nullptr;
    QLineEdit *txtGo = nullptr;
    QRadioButton *GotoStart = nullptr;
    QRadioButton *GoToEnd = nullptr;
    QPushButton *cmdGo = nullptr;
    QPushButton *cmdClose = nullptr;

    ::GotoLine::Option option() const;

    void cmdGo_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void optionChanged();
    void updateGo();

    Workspace &m_workspace;
};
