#pragma once
#include "html/PictureDialog.h"

// "Insert Picture": an image tag put at the editor's caret after the selection.
class PicHTML : public PictureDialog {
    Q_OBJECT
public:
    PicHTML(RichTextBox &editor, QWidget *parent = nullptr);

protected:
    QString tag(const QString &selection) const override;
};
