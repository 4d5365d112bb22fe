#pragma once
#include <QObject>

class QDialog;

// What the small editing dialogs share: they see key presses before their controls (Esc,
// character code 27, closes them wherever the focus is) and open centred on the screen.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    // Watches the dialog and every control it holds at the time of the call.
    static void install(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogKeys(QDialog *dialog);
    QDialog *m_dialog;
};
