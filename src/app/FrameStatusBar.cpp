#include "app/FrameStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

FrameStatusBar::FrameStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName("StatusBar1");
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QString("Panel%1").arg(i + 1));
        l->setContentsMargins(4, 0, 4, 0);
        // Texts that grow (a message, a caret far into a long text) must not widen the frame
        // past the size it was given; they are cut off instead.
        if (i == 0)
            l->setMinimumWidth(1);
        else if (i == 1)
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance("Pos: 1  Ln 1/1  Col 1 ") + 8);
        if (i == 0)
            addWidget(l, 1);
        else
            addPermanentWidget(l);
        m_panels.append(l);
    }
    m_encoding = new QLabel(this);
    m_encoding->setObjectName("Encoding");
    m_encoding->setContentsMargins(4, 0, 4, 0);
    m_encoding->setToolTip("Encoding and line breaks Save writes");
    addPermanentWidget(m_encoding);
    m_zoom = new QLabel(this);
    m_zoom->setObjectName("ZoomLevel");
    m_zoom->setContentsMargins(4, 0, 4, 0);
    m_zoom->setToolTip("Zoom");
    addPermanentWidget(m_zoom);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(220);
    m_progress->hide();
    addWidget(m_progress);
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &FrameStatusBar::updateClock);
    clock->start(1000);
    updateClock();
}

void FrameStatusBar::setZoomText(const QString &text) { m_zoom->setText(text); }

QString FrameStatusBar::zoomText() const { return m_zoom->text(); }

void FrameStatusBar::setEncodingText(const QString &text) { m_encoding->setText(text); }

QString FrameStatusBar::encodingText() const { return m_encoding->text(); }

void FrameStatusBar::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= m_panels.size())
        m_panels[panel - 1]->setText(text);
}

QString FrameStatusBar::panelText(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void FrameStatusBar::updateClock()
{
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    setPanelText(3, loc.toString(now.time(), QLocale::ShortFormat));
    setPanelText(4, loc.toString(now.date(), QLocale::ShortFormat));
}
