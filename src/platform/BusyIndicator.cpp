#include "platform/BusyIndicator.h"

#include <QApplication>
#include <QProgressBar>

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
    }
    if (--m_depth == 0 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}
