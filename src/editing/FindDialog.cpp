#include "editing/FindDialog.h"

#include "document/Workspace.h"
#include "editing/FindCommands.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindDialog::FindDialog(Workspace &workspace, bool replaceMode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_workspace(workspace)
{
    setObjectName("frmFind");
    setModal(false);
    const FindCommands::LastSearch &last = FindCommands::lastSearch(workspace);

    txtFind = new QLineEdit(last.text, this);
    txtFind->setObjectName("txtFind");
    txtReplace = new QLineEdit(last.replacement, this);
    txtReplace->setObjectName("txtReplace");
    auto *findLabel = new QLabel("Fi&nd what:", this);
    findLabel->setBuddy(txtFind);
    m_replaceLabel = new QLabel("Re&place with:", this);
    m_replaceLabel->setBuddy(txtReplace);

    chkMatchCase = new QCheckBox("Match &case", this);
    chkMatchCase->setObjectName("chkMatchCase");
    chkMatchCase->setChecked(last.options.matchCase);
    chkWholeWord = new QCheckBox("Match &whole word only", this);
    chkWholeWord->setObjectName("chkWholeWord");
    chkWholeWord->setChecked(last.options.wholeWord);
    auto *direction = new QGroupBox("Direction", this);
    optUp = new QRadioButton("&Up", direction);
    optUp->setObjectName("optUp");
    optDown = new QRadioButton("&Down", direction);
    optDown->setObjectName("optDown");
    (last.options.up ? optUp : optDown)->setChecked(true);
    auto *dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(optUp);
    dirLayout->addWidget(optDown);

    cmdFindNext = new QPushButton("&Find Next", this);
    cmdFindNext->setObjectName("cmdFindNext");
    cmdFindNext->setDefault(true);
    cmdReplace = new QPushButton("&Replace", this);
    cmdReplace->setObjectName("cmdReplace");
    cmdReplaceAll = new QPushButton("Replace &All", this);
    cmdReplaceAll->setObjectName("cmdReplaceAll");
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (QPushButton *b : {cmdReplace, cmdReplaceAll, cmdCancel})
        b->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(txtFind, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(txtReplace, 1, 1);
    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    checks->addWidget(chkMatchCase);
    checks->addWidget(chkWholeWord);
    options->addLayout(checks);
    options->addWidget(direction);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(cmdFindNext, &QPushButton::clicked, this, &FindDialog::cmdFindNext_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &FindDialog::cmdReplace_Click);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &FindDialog::cmdReplaceAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(txtFind, &QLineEdit::textChanged, this, &FindDialog::updateButtons);
    setReplaceMode(replaceMode);
    updateButtons();
    txtFind->selectAll();
}

void FindDialog::setReplaceMode(bool on)
{
    m_replaceMode = on;
    setWindowTitle(on ? "Replace" : "Find");
    for (QWidget *w : {static_cast<QWidget *>(m_replaceLabel), static_cast<QWidget *>(txtReplace),
                       static_cast<QWidget *>(cmdReplace), static_cast<QWidget *>(cmdReplaceAll)})
        w->setVisible(on);
    adjustSize();
}

SearchOptions FindDialog::options() const
{
    SearchOptions o;
    o.matchCase = chkMatchCase->isChecked();
    o.wholeWord = chkWholeWord->isChecked();
    o.up = optUp->isChecked();
    return o;
}

void FindDialog::updateButtons()
{
    const bool any = !txtFind->text().isEmpty();
    for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll})
        b->setEnabled(any);
}

void FindDialog::remember()
{
    FindCommands::LastSearch &last = FindCommands::lastSearch(m_workspace);
    last.text = txtFind->text();
    last.replacement = txtReplace->text();
    last.options = options();
}

void FindDialog::cmdFindNext_Click()
{
    remember();
    FindCommands::findNext(m_workspace, m_workspace.activeDocument(), FindCommands::lastSearch(m_workspace));
}

void FindDialog::cmdReplace_Click()
{
    remember();
    FindCommands::replace(m_workspace, m_workspace.activeDocument(), FindCommands::lastSearch(m_workspace));
}

void FindDialog::cmdReplaceAll_Click()
{
    remember();
    FindCommands::replaceAll(m_workspace, m_workspace.activeDocument(), FindCommands::lastSearch(m_workspace));
}
