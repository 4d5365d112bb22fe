#pragma once
#include "core/Calculator.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

// "Calculator": a pocket calculator over core/Calculator. Buttons and the keyboard work it;
// Escape closes it.
class Calculate : public QDialog {
    Q_OBJECT
public:
    explicit Calculate(QWidget *parent = nullptr);

    QLineEdit *txtDisp = nullptr;
    QList<QPushButton *> cmdNum;   // index = digit
    QList<QPushButton *> cmdOp;    // 0 "+", 1 "-", 2 "x", 3 "÷", 4 "^"
    QPushButton *cmdAC = nullptr;
    QPushButton *cmdPt = nullptr;
    QPushButton *cmdPi = nullptr;
    QPushButton *cmdEq = nullptr;   // sign change
    QPushButton *cmdPM = nullptr;   // equals

    const Calculator &calculator() const { return m_calc; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    QPushButton *button(const QString &caption, const QString &name, int col, int row);
    // True when the key is one of the calculator's.
    bool key(int key, const QString &text);
    void showDisplay();

    Calculator m_calc;
};
