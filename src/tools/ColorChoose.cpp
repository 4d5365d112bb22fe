#include "tools/ColorChoose.h"

#include "core/SwatchColours.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/CommonDialog.h"
#include "platform/PlatformMap.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
int tx(double twips) { return PlatformMap::twipsToPixelsX(twips); }
int ty(double twips) { return PlatformMap::twipsToPixelsY(twips); }
} // namespace

ColorChoose::ColorChoose(Workspace &workspace, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_workspace(workspace)
{
    setObjectName("ColorChoose");
    setWindowTitle(Title);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frame->setPalette(grey);
    const int margin = tx(60);
    const int side = qMax(tx(255), 12), pitch = qMax(tx(240), 11);
    frame->setFixedSize(2 * margin + 7 * pitch + side, 2 * margin + 5 * pitch + side);
    for (int k = 0; k < SwatchColours::Count; ++k) {
        auto *swatch = new QFrame(frame);
        swatch->setObjectName(QString("Picture1_%1").arg(k));
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        QPalette pal = swatch->palette();
        pal.setColor(QPalette::Window, swatchColour(k));
        pal.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
        swatch->setPalette(pal);
        swatch->setGeometry(margin + (k % SwatchColours::Columns) * pitch,
                            margin + (k / SwatchColours::Columns) * pitch, side, side);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
        Picture1 << swatch;
    }
    Command1 = new QPushButton("&Other Color", this);
    Command1->setObjectName("Command1");
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ColorChoose::Command1_Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(tx(60), ty(60), tx(60), ty(60));
    layout->addWidget(frame);
    layout->addWidget(Command1);
}

QColor ColorChoose::swatchColour(int index) const
{
    return SwatchColours::colour(index, palette().color(QPalette::Base));
}

void ColorChoose::colourActiveDocument(const QColor &colour)
{
    Notepad *doc = m_workspace.activeDocument();
    if (!doc)
        return;
    doc->Text1->setSelColor(colour);
    m_workspace.activate(doc);
    doc->Text1->setFocus();
}

void ColorChoose::swatchClicked(int index)
{
    const QColor colour = swatchColour(index);
    close();
    colourActiveDocument(colour);
}

void ColorChoose::Command1_Click()
{
    close();
    CommonDialog &cm1 = m_workspace.commonDialog();
    cm1.DialogTitle = "Choose Color";
    cm1.CancelError = false;
    // A cancelled colour dialog leaves the text as it was.
    if (cm1.ShowColor())
        colourActiveDocument(cm1.Color);
}

bool ColorChoose::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < Picture1.size(); ++k)
            if (static_cast<QObject *>(Picture1[k]) == watched) {
                swatchClicked(k);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
