#include "editing/DateTime.h"

#include "commands/CommandRegistry.h"
#include "core/DateTimeForms.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "editing/DialogKeys.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DateTime::DateTime(Workspace &workspace, QWidget *parent, const QDateTime &now, const QLocale &locale)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_workspace(workspace)
{
    setObjectName("DateTime");
    setWindowTitle("Insert Date - Time");

    auto *box = new QGroupBox("Formats", this);
    Lsttime = new QListWidget(box);
    Lsttime->setObjectName("Lsttime");
    Lsttime->setSortingEnabled(false);
    Lsttime->setMinimumSize(240, 260);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(Lsttime);

    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("&Cancel", this);
    Command2->setObjectName("Command2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Lsttime->clear();
    Lsttime->addItems(DateTimeForms::entries(now, locale));
    Lsttime->setCurrentRow(-1);

    connect(Command1, &QPushButton::clicked, this, &DateTime::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Lsttime, &QListWidget::itemDoubleClicked, this, &DateTime::Command1_Click);

    DialogKeys::install(this);
}

void DateTime::registerCommands(CommandRegistry &r)
{
    r.add("mnutimedate", CommandTarget::Window, [](const CommandContext &c) {
        DateTime dlg(c.workspace, c.doc);
        Services::prompts().exec(&dlg);
    });
    // Not modal; inserts into whichever document is active when OK is pressed.
    r.add("Toolbar3.TimeDate", CommandTarget::Frame, [](const CommandContext &c) {
        Services::prompts().show(new DateTime(c.workspace, c.workspace.frameWidget()));
    });
}

void DateTime::Command1_Click()
{
    // With no form chosen there is nothing to insert, and the selection must not be wiped.
    const QList<QListWidgetItem *> chosen = Lsttime->selectedItems();
    if (!chosen.isEmpty())
        if (Notepad *doc = m_workspace.activeDocument())
            doc->Text1->setSelText(chosen.first()->text());
    accept();
}

void DateTime::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
