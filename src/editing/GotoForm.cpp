#include "editing/GotoForm.h"

#include "commands/CommandRegistry.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "editing/DialogKeys.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

GotoForm::GotoForm(Workspace &workspace, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_workspace(workspace)
{
    setObjectName("GotoForm");
    setWindowTitle("Go To ...");

    auto *box = new QGroupBox("Go to", this);
    GotoLine = new QRadioButton("&Line", box);
    GotoLine->setObjectName("GotoLine");
    txtGo = new QLineEdit(box);
    txtGo->setObjectName("txtGo");
    GotoStart = new QRadioButton("&Start", box);
    GotoStart->setObjectName("GotoStart");
    GoToEnd = new QRadioButton("End", box);
    GoToEnd->setObjectName("GoToEnd");
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(GotoLine);
    lineRow->addWidget(txtGo, 1);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(lineRow);
    boxLayout->addWidget(GotoStart);
    boxLayout->addWidget(GoToEnd);

    cmdGo = new QPushButton("&GO", this);
    cmdGo->setObjectName("cmdGo");
    cmdGo->setDefault(true);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdClose);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    GotoLine->setChecked(true);
    for (QRadioButton *b : {GotoLine, GotoStart, GoToEnd})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionChanged();
        });
    connect(txtGo, &QLineEdit::textChanged, this, &GotoForm::updateGo);
    connect(cmdGo, &QPushButton::clicked, this, &GotoForm::cmdGo_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    optionChanged();
    txtGo->setFocus();

    DialogKeys::install(this);
}

void GotoForm::registerCommands(CommandRegistry &r)
{
    r.add("mnugoto", CommandTarget::Window, [](const CommandContext &c) {
        Services::prompts().show(new GotoForm(c.workspace, c.workspace.frameWidget()));
    });
}

GotoLine::Option GotoForm::option() const
{
    if (GotoStart->isChecked())
        return ::GotoLine::Option::Start;
    if (GoToEnd->isChecked())
        return ::GotoLine::Option::End;
    return ::GotoLine::Option::Line;
}

void GotoForm::optionChanged()
{
    txtGo->setEnabled(::GotoLine::inputEnabled(option()));
    updateGo();
}

void GotoForm::updateGo() { cmdGo->setEnabled(::GotoLine::goEnabled(option(), txtGo->text())); }

void GotoForm::cmdGo_Click()
{
    Notepad *doc = m_workspace.activeDocument();
    if (!doc)
        return;
    RichTextBox *text1 = doc->Text1;
    const auto lineIndex = [text1](int line) { return text1->LineIndex(line); };
    const int length = TextPositions::externalLength(text1->document());
    const ::GotoLine::Outcome out = ::GotoLine::go(option(), txtGo->text(), QLocale(), lineIndex, length);
    if (!out.position) {
        Services::prompts().message(out.message, Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::None);
        return;
    }
    text1->setSelStart(*out.position);
    text1->SetFocus();
    close();
}

void GotoForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
