#include "tools/InsertPicture.h"

#include "core/FileAccess.h"
#include "document/Notepad.h"
#include "document/ObjectInsert.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

InsertPicture::InsertPicture(Workspace &workspace, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_workspace(workspace)
{
    setObjectName("InsertPicture");
    setWindowTitle("Insert Picture");

    auto *location = new QGroupBox("Picture Location", this);
    Textloc = new QLineEdit(location);
    Textloc->setObjectName("Textloc");
    Textloc->setReadOnly(true);
    Command1 = new QPushButton("...", location);
    Command1->setObjectName("Command1");
    Command1->setAutoDefault(false);
    Command1->setFixedWidth(36);
    auto *locationRow = new QHBoxLayout(location);
    locationRow->addWidget(Textloc, 1);
    locationRow->addWidget(Command1);

    auto *preview = new QGroupBox("Picture Preview", this);
    Picture1 = new QLabel(preview);
    Picture1->setObjectName("Picture1");
    Picture1->setFixedSize(320, 220);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    Picture1->setPalette(pal);
    auto *previewBox = new QVBoxLayout(preview);
    previewBox->addWidget(Picture1);

    Command2 = new QPushButton("Insert Picture", this);
    Command2->setObjectName("Command2");
    Command2->setDefault(true);
    Command3 = new QPushButton("Cancel", this);
    Command3->setObjectName("Command3");
    Command3->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(location);
    layout->addWidget(preview);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &InsertPicture::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &InsertPicture::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

QString InsertPicture::filter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    return "All Pictures|" + patterns.join(';')
           + "|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|";
}

void InsertPicture::Command1_Click()
{
    CM.DialogTitle = "Insert Picture";
    CM.Filter = filter();
    CM.CancelError = false;
    if (!CM.ShowOpen() || CM.FileName.isEmpty())
        return;
    // Through the one reader: a pipe, a device or a folder is refused with its reason.
    QByteArray bytes;
    if (const QString error = FileAccess::read(CM.FileName, &bytes); !error.isEmpty()) {
        Services::prompts().message(CannotRead.arg(CM.FileName, error), Workspace::AppTitle,
                                    PromptService::Buttons::Ok, PromptService::Icon::Critical);
        return;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(CM.FileName).suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    // An unreadable file leaves the preview and the path as they were.
    if (img.isNull())
        return;
    m_picture = img;
    m_pictureFile = ObjectInsert::keptFile(bytes, reader);
    showPreview();
    Textloc->setText(CM.FileName);
}

void InsertPicture::showPreview()
{
    QPixmap shown = QPixmap::fromImage(m_picture);
    if (shown.width() > Picture1->width() || shown.height() > Picture1->height())
        shown = shown.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture1->setPixmap(shown);
}

void InsertPicture::Command2_Click()
{
    Notepad *doc = m_workspace.activeDocument();
    if (m_picture.isNull() || !doc)
        return;
    // Straight into the text, leaving the clipboard as the user had it.
    ObjectInsert::insertImage(*doc->Text1, m_picture, {}, m_pictureFile);
    close();
    m_workspace.activate(doc);
    doc->Text1->setFocus();
}

void InsertPicture::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
