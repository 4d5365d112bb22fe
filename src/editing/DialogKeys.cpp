#include "editing/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>

DialogKeys::DialogKeys(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

void DialogKeys::install(QDialog *dialog)
{
    auto *keys = new DialogKeys(dialog);
    dialog->installEventFilter(keys);
    for (QWidget *w : dialog->findChildren<QWidget *>())
        w->installEventFilter(keys);
}

bool DialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_dialog->close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
