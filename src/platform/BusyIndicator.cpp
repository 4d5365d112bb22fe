#include "platform/BusyIndicator.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

void BusyIndicator::begin(const QString &text, bool withProgress)
{
    if (m_depth++ == 0 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (withProgress && !m_barDepth && m_bar) {
        m_barDepth = m_depth;
        m_bar->setFormat(text.isEmpty() ? QStringLiteral("%p%") : text + QStringLiteral(" %p%"));
        m_bar->show();
        m_bar->setValue(0);
        // The event loop does not run until the operation ends: paint now.
        if (QWidget *holder = m_bar->parentWidget())
            holder->repaint();
    }
}

void BusyIndicator::setProgress(int percent)
{
    if (!m_barDepth || !m_bar)
        return;
    percent = qBound(0, percent, 100);
    if (percent == m_bar->value())
        return;
    m_bar->setValue(percent);
    m_bar->repaint();
}

void BusyIndicator::end()
{
    if (m_depth == 0)
        return;
    if (m_depth == m_barDepth) {
        m_barDepth = 0;
        if (m_bar)
            m_bar->hide();
        if (m_cancel)
            m_cancel->hide();
    }
    if (--m_depth == 0 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

static const char *const Pressed = "pressed";

void BusyIndicator::offerCancel()
{
    // Only for the operation just begun, and only when it has the bar.
    if (!m_bar || !m_barDepth || m_barDepth != m_depth)
        return;
    if (m_cancel && m_cancel->parentWidget() != m_bar->parentWidget())
        delete m_cancel;
    if (!m_cancel) {
        QWidget *holder = m_bar->parentWidget();
        m_cancel = new QPushButton(QStringLiteral("Cancel"), holder);
        m_cancel->setObjectName(QStringLiteral("CancelOperation"));
        m_cancel->setFocusPolicy(Qt::NoFocus);
        // Beside the bar, which the status bar holds among its messages.
        if (auto *status = qobject_cast<QStatusBar *>(holder))
            status->addWidget(m_cancel);
        QPushButton *button = m_cancel;
        QObject::connect(button, &QPushButton::clicked, button, [button] { button->setProperty(Pressed, true); });
    }
    m_cancel->setProperty(Pressed, false);
    m_cancel->show();
}

bool BusyIndicator::cancelled() const
{
    return m_barDepth && m_cancel && !m_cancel->isHidden() && m_cancel->property(Pressed).toBool();
}
