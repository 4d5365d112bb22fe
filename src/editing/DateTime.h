#pragma once
#include <QDateTime>
#include <QDialog>
#include <QLocale>

class CommandRegistry;
class Workspace;
class QListWidget;
class QPushButton;

// "Insert Date - Time": the current date and time in seventeen forms; the chosen one goes in
// at the caret of the frame's active document when the user confirms.
class DateTime : public QDialog {
    Q_OBJECT
public:
    // The list is built from `now` in `locale` (the clock and the user's locale by default).
    explicit DateTime(Workspace &workspace, QWidget *parent = nullptr,
                      const QDateTime &now = QDateTime::currentDateTime(),
                      const QLocale &locale = QLocale());

    // The window's "&Time && Date ..." command opens the dialog modally; the toolbar's button
    // opens it without blocking.
    static void registerCommands(CommandRegistry &registry);

    QListWidget *Lsttime = nullptr;
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

    void Command1_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    Workspace &m_workspace;
};
