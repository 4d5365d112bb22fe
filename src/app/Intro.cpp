#include "app/Intro.h"
#include "app/MDIForm1.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

Intro::Intro(const QStringList &files, bool offerRecovery)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_files(files), m_offerRecovery(offerRecovery)
{
    setObjectName("Intro");
    setFixedSize(480, 280);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    QTimer::singleShot(500, this, &Intro::Timer1_Timer);
}

void Intro::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QSvgRenderer svg(QStringLiteral(":/icons/splash.svg"));
    if (svg.isValid()) {
        svg.render(&p, rect());
        return;
    }
    p.fillRect(rect(), QColor(0x24, 0x3b, 0x55));
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(32);
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, "Corvina");
}

void Intro::Timer1_Timer()
{
    m_frame = new MDIForm1;
    m_frame->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_frame, &QObject::destroyed, qApp, &QCoreApplication::quit);
    // The recovery question must not sit behind the splash.
    if (m_offerRecovery)
        hide();
    m_frame->Form_Load(m_files, m_offerRecovery);
    m_files.clear();
    close();
}

void Intro::openFiles(const QStringList &files)
{
    if (m_frame)
        m_frame->openFiles(files);
    else
        m_files += files;
}
