#pragma once
#include "html/PictureDialog.h"

class LinkExamples;

// "Add a Link": an image inside a link, put at the editor's caret after the selection.
class Link2 : public PictureDialog {
    Q_OBJECT
public:
    Link2(RichTextBox &editor, QWidget *parent = nullptr);

    QLineEdit *address = nullptr;
    LinkExamples *Frame1 = nullptr;

protected:
    QString tag(const QString &selection) const override;
};
