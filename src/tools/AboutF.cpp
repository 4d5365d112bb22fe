#include "tools/AboutF.h"

#include "platform/PlatformMap.h"
#include "platform/WindowPlacement.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

AboutF::AboutF(QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog())
{
    setObjectName("AboutF");
    setWindowTitle("About Us - Brightfold");
    setFixedSize(PictureWidth, PictureHeight);
    picture = new QLabel(this);
    picture->setObjectName("picture");
    picture->setGeometry(0, 0, PictureWidth, PictureHeight);
    picture->setPixmap(aboutPicture());

    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    const QSize hint = Command1->sizeHint().expandedTo(QSize(88, 28));
    Command1->setGeometry(PictureWidth - hint.width() - 12, PictureHeight - hint.height() - 12, hint.width(),
                          hint.height());
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

QPixmap AboutF::aboutPicture()
{
    QImage img(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QString art = PlatformMap::dataFile("Others/About.svg");
    QSvgRenderer svg;
    if (QFileInfo(art).isFile() && svg.load(art) && svg.isValid()) {
        svg.render(&p, QRectF(0, 0, PictureWidth, PictureHeight));
    } else {
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPointSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 60, PictureWidth, 60), Qt::AlignCenter, "Corvina");
        f.setPointSize(10);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 130, PictureWidth, 30), Qt::AlignCenter, "Brightfold");
    }
    // The version comes from the build, so the artwork never goes stale.
    QFont f = p.font();
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x3d, 0x55));
    p.drawText(QRect(0, 168, PictureWidth, 24), Qt::AlignCenter,
               QStringLiteral("Version " CORVINA_VERSION));
    p.end();
    return QPixmap::fromImage(img);
}

void AboutF::keyPressEvent(QKeyEvent *e)
{
    // Only the OK button closes the box; Escape is not among its keys.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void AboutF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
