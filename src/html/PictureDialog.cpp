#include "html/PictureDialog.h"
#include "core/FileAccess.h"
#include "document/RichTextBox.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PictureDialog::PictureDialog(RichTextBox &editor, const QString &caption, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_editor(editor)
{
    setWindowTitle(caption);
    pic = new QLineEdit(this);
    pic->setObjectName("pic");
    cmdPicture = new QPushButton("Browse", this);
    alt = new QLineEdit(this);
    alt->setObjectName("alt");
    Picture1 = new QLabel(this);
    Picture1->setFixedSize(240, 160);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setFrameStyle(QFrame::Box);
    ok = new QPushButton("OK", this);
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", this);
    connect(cmdPicture, &QPushButton::clicked, this, &PictureDialog::cmdPicture_Click);
    connect(ok, &QPushButton::clicked, this, &PictureDialog::ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PictureDialog::build(QFormLayout *form, const QString &picLabel, QWidget *examples)
{
    auto *row = new QHBoxLayout;
    row->addWidget(pic);
    row->addWidget(cmdPicture);
    form->addRow(picLabel, row);
    form->addRow("Image Alt:", alt);
    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(form);
    if (examples)
        outer->addWidget(examples);
    outer->addWidget(Picture1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

void PictureDialog::cmdPicture_Click()
{
    const auto name = Services::prompts().openFile("Browse for Picture...", PictureFilter, QString());
    // A cancelled file dialog keeps what was chosen before.
    if (!name)
        return;
    pic->setText(*name);
    // A file that is no picture leaves an empty preview; the path stays.
    QPixmap shown;
    if (!name->isEmpty()) {
        // Through the one reader: a pipe or a device is refused, never waited on.
        QByteArray bytes;
        if (const QString error = FileAccess::read(*name, &bytes); !error.isEmpty())
            Services::prompts().message(CannotRead.arg(*name, error), windowTitle(), PromptService::Buttons::Ok,
                                        PromptService::Icon::Critical);
        else
            shown.loadFromData(bytes, QFileInfo(*name).suffix().toLower().toLatin1().constData());
    }
    Picture1->setPixmap(shown);
}

void PictureDialog::ok_Click()
{
    m_editor.setSelText(tag(m_editor.SelText()));
    accept();
}

void PictureDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QScreen *s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}
