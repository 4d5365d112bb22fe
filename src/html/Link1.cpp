#include "html/Link1.h"
#include "core/HtmlTags.h"
#include "document/RichTextBox.h"
#include "html/LinkExamples.h"
#include "platform/WindowPlacement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Link1::Link1(RichTextBox &editor, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_editor(editor)
{
    setWindowTitle("Add a Link");
    address = new QLineEdit(this);
    address->setObjectName("address");
    link = new QLineEdit(this);
    link->setObjectName("link");
    Frame1 = new LinkExamples(this);
    ok = new QPushButton("OK", this);
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", this);
    auto *form = new QFormLayout;
    form->addRow("URL:", address);
    form->addRow("Link text:", link);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(form);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Link1::ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Link1::ok_Click()
{
    m_editor.setSelText(HtmlTags::link(m_editor.SelText(), address->text(), link->text()));
    accept();
}

void Link1::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QScreen *s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}
