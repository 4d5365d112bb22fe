#include "html/Link2.h"
#include "core/HtmlTags.h"
#include "html/LinkExamples.h"

#include <QFormLayout>
#include <QLineEdit>

Link2::Link2(RichTextBox &editor, QWidget *parent) : PictureDialog(editor, "Add a Link", parent)
{
    address = new QLineEdit(this);
    address->setObjectName("address");
    Frame1 = new LinkExamples(this);
    auto *form = new QFormLayout;
    form->addRow("URL:", address);
    build(form, "Link to Image:", Frame1);
    setTabOrder(address, pic);
    address->setFocus();
}

QString Link2::tag(const QString &selection) const
{
    return HtmlTags::imageLink(selection, address->text(), alt->text(), pic->text());
}
