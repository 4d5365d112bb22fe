#include "app/Intro.h"
#include "app/FileBatchOpener.h"
#include "app/MDIForm1.h"
#include "core/LocalFileName.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

Intro::Intro(const QList<QByteArray> &files, bool offerRecovery)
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
    // Names the program's text carries open with the frame; the others, and what was handed
    // over meanwhile, right after.
    QStringList named;
    QList<QByteArray> later;
    for (const QByteArray &file : std::as_const(m_files)) {
        bool exact = false;
        const QString name = LocalFileName::decode(file, &exact);
        if (exact)
            named << name;
        else
            later << file;
    }
    m_files.clear();
    m_frame->Form_Load(named, m_offerRecovery);
    m_opener = new FileBatchOpener(m_frame);
    later += m_handed;
    m_handed.clear();
    if (!later.isEmpty())
        m_opener->open(later);
    close();
}

void Intro::openFiles(const QList<QByteArray> &files)
{
    if (m_opener)
        m_opener->open(files);
    else if (!m_frame)
        m_handed += files;
}
