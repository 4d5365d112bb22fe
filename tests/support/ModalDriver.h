#pragma once
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <functional>

// Works a real modal dialog from a timer while the code under test waits in its exec(): `act`
// runs once on the dialog when it shows; whatever is still open on the next tick is closed
// and noted, so the dialog never blocks the test.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(20);
    }
    bool acted() const { return m_acted; }
    // The dialog was still open after `act` and had to be closed.
    bool leftOpen() const { return m_leftOpen; }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (m_acted)
                m_timer.stop();
            return;
        }
        if (!m_acted) {
            m_acted = true;
            m_act(modal);
            return;
        }
        m_leftOpen = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
    bool m_acted = false;
    bool m_leftOpen = false;
};
