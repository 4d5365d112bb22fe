#include "tools/FileInfo.h"

#include "core/ByteSize.h"
#include "core/FileRecord.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QIcon iconOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
        for (const QString &name : {mime.iconName(), mime.genericIconName()}) {
            const QIcon icon = QIcon::fromTheme(name);
            if (!icon.isNull())
                return icon;
        }
    }
    const QIcon generic = QIcon::fromTheme("text-x-generic");
    return generic.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : generic;
}

QLabel *valueLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

FileInfo::FileInfo(const QString &path, QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog()),
      m_path(path)
{
    setObjectName("FileInfo");
    setWindowTitle("Document Properties");

    auto *top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    Picture1 = new QLabel(top);
    Picture1->setObjectName("Picture1");
    Picture1->setFixedSize(32, 32);
    lblName = valueLabel(QString(), top);
    lblName->setObjectName("lblName");
    auto *topRow = new QHBoxLayout(top);
    topRow->addWidget(Picture1);
    topRow->addWidget(new QLabel("File Name:", top));
    topRow->addWidget(lblName, 1);

    auto *general = new QGroupBox("General", this);
    lblLocation = valueLabel(QString(), general);
    lblLocation->setObjectName("lblLocation");
    lblLocation->setWordWrap(true);
    lblLocation->setMinimumWidth(260);
    lblSize = valueLabel(QString(), general);
    lblSize->setObjectName("lblSize");
    auto *generalForm = new QFormLayout(general);
    generalForm->addRow("Location:", lblLocation);
    generalForm->addRow("Size:", lblSize);

    auto *attributes = new QGroupBox("Attributes", this);
    chkAttrib << nullptr;
    for (const char *caption : {"Hidden", "System", "Read Only", "Archive"}) {
        auto *box = new QCheckBox(caption, attributes);
        box->setObjectName(QString("chkAttrib%1").arg(chkAttrib.size()));
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
        chkAttrib << box;
    }
    auto *attributeColumn = new QVBoxLayout(attributes);
    for (int i : {1, 3, 4, 2})
        attributeColumn->addWidget(chkAttrib[i]);

    auto *dates = new QGroupBox("Dates", this);
    auto *datesForm = new QFormLayout(dates);
    const char *dateCaptions[] = {"Created:", "Modified:", "Accessed:"};
    for (int i = 0; i < 3; ++i) {
        lblDate << valueLabel("00/00/0000 00:00:00", dates);
        lblDate[i]->setObjectName(QString("lblDate%1").arg(i));
        datesForm->addRow(dateCaptions[i], lblDate[i]);
    }

    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *lower = new QHBoxLayout;
    lower->addWidget(attributes);
    lower->addWidget(dates, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(general);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowFileInfo();
    cmdClose->setFocus();
}

void FileInfo::ShowFileInfo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileRecord r = FileRecord::read(m_path);
    lblName->setText(QFileInfo(m_path).fileName());
    lblLocation->setText(m_path);
    lblSize->setText(ByteSize::format(r.size));
    lblDate[0]->setText(FileRecord::dateTimeText(r.created));
    lblDate[1]->setText(FileRecord::dateTimeText(r.modified));
    lblDate[2]->setText(FileRecord::dateText(r.accessed));
    chkAttrib[1]->setChecked(r.hidden);
    chkAttrib[2]->setChecked(r.system);
    chkAttrib[3]->setChecked(r.readOnly);
    chkAttrib[4]->setChecked(r.archive);
    Picture1->setPixmap(iconOf(m_path).pixmap(32, 32));
    QApplication::restoreOverrideCursor();
}

void FileInfo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
