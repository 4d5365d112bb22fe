#include "html/PicHTML.h"
#include "core/HtmlTags.h"

#include <QFormLayout>
#include <QLineEdit>

PicHTML::PicHTML(RichTextBox &editor, QWidget *parent) : PictureDialog(editor, "Insert Picture", parent)
{
    build(new QFormLayout, "Picture name:", nullptr);
}

QString PicHTML::tag(const QString &selection) const
{
    return HtmlTags::picture(selection, alt->text(), pic->text());
}
