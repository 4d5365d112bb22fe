#pragma once
#include "core/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Workspace;

// The Find and Replace dialog: not modal, one per frame, acting on whichever document is
// active when a button is pressed. In Find mode the replacement row and buttons are hidden.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(Workspace &workspace, bool replaceMode, QWidget *parent);

    void setReplaceMode(bool on);
    bool replaceMode() const { return m_replaceMode; }
    SearchOptions options() const;

    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QRadioButton *optUp = nullptr;
    QRadioButton *optDown = nullptr;
    QPushButton *cmdFindNext = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdFindNext_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();

private:
    // Keeps what was asked for, so F3 repeats it once the dialog is gone.
    void remember();
    void updateButtons();

    Workspace &m_workspace;
    QLabel *m_replaceLabel = nullptr;
    bool m_replaceMode = false;
};
