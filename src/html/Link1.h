#pragma once
#include <QDialog>

class LinkExamples;
class QLineEdit;
class QPushButton;
class RichTextBox;

// "Add a Link": a text link put at the editor's caret, after the selection.
class Link1 : public QDialog {
    Q_OBJECT
public:
    Link1(RichTextBox &editor, QWidget *parent = nullptr);

    QLineEdit *address = nullptr;
    QLineEdit *link = nullptr;
    LinkExamples *Frame1 = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    void ok_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    RichTextBox &m_editor;
};
