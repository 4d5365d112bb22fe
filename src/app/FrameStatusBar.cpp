#include "app/FrameStatusBar.h"

#include "platform/KeyboardLocks.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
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

    m_insert = addLockPanel("InsertMode", "INS", "Insert switches between inserting and typing over");
    setOverwrite(false);
    m_caps = addLockPanel("CapsLock", "CAPS", "Caps Lock");
    m_num = addLockPanel("NumLock", "NUM", "Num Lock");
    m_locks = KeyboardLocks::create();
    m_lockRefresh = new QTimer(this);
    m_lockRefresh->setSingleShot(true);
    m_lockRefresh->setInterval(0);
    connect(m_lockRefresh, &QTimer::timeout, this, &FrameStatusBar::refreshLocks);
    refreshLocks();
    // A desktop that cannot tell now will not tell later: no need to keep asking.
    if (m_caps->isHidden() && m_num->isHidden())
        return;
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &FrameStatusBar::refreshLocks);
    poll->start(LockPollMs);
    qApp->installEventFilter(this);
}

FrameStatusBar::~FrameStatusBar() = default;

QLabel *FrameStatusBar::addLockPanel(const char *name, const QString &text, const QString &tip)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    l->setContentsMargins(4, 0, 4, 0);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    // Like the other panels' texts, cut off rather than widening a frame narrower than them.
    l->setMinimumWidth(1);
    addPermanentWidget(l);
    return l;
}

void FrameStatusBar::setOverwrite(bool on)
{
    // As wide for either text, so the panels beside it stay where they are.
    const QString text = on ? "OVR" : "INS";
    const QFontMetrics metrics = m_insert->fontMetrics();
    const int extra = qMax(metrics.horizontalAdvance("OVR"), metrics.horizontalAdvance("INS")) - metrics.horizontalAdvance(text);
    m_insert->setContentsMargins(4 + extra / 2, 0, 4 + extra - extra / 2, 0);
    m_insert->setText(text);
}

void FrameStatusBar::refreshLocks()
{
    const KeyboardLocks::State state = m_locks->read();
    // Dimmed while off; hidden rather than showing a state that may be wrong.
    for (const auto &[panel, on] : {std::pair{m_caps, state.capsLock}, {m_num, state.numLock}}) {
        panel->setHidden(!on.has_value());
        panel->setEnabled(on.value_or(false));
    }
}

bool FrameStatusBar::eventFilter(QObject *watched, QEvent *e)
{
    // Every window of the program: the lock keys may be pressed in any of them.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            m_lockRefresh->start();
    } else if (e->type() == QEvent::ApplicationStateChange) {
        m_lockRefresh->start();
    }
    return QStatusBar::eventFilter(watched, e);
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
