#include "tools/Calculate.h"

#include "platform/PlatformMap.h"
#include "platform/WindowPlacement.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
int tx(double twips) { return PlatformMap::twipsToPixelsX(twips); }
int ty(double twips) { return PlatformMap::twipsToPixelsY(twips); }
constexpr int Columns[] = {120, 720, 1320, 2040, 2640};
constexpr int Rows[] = {600, 1200, 1800, 2400};
const QString Operators = QStringLiteral("+-*/^");
} // namespace

Calculate::Calculate(QWidget *parent)
    : QDialog(parent, WindowPlacement::fixedDialog())
{
    setObjectName("Calculate");
    setWindowTitle("Calculator");
    setFixedSize(tx(3360), ty(3030));

    txtDisp = new QLineEdit("0", this);
    txtDisp->setObjectName("txtDisp");
    txtDisp->setReadOnly(true);
    txtDisp->setAlignment(Qt::AlignRight);
    txtDisp->setFocusPolicy(Qt::NoFocus);
    QPalette pal = txtDisp->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    txtDisp->setPalette(pal);
    txtDisp->setGeometry(tx(120), ty(120), tx(3135), ty(375));

    for (int d = 0; d <= 9; ++d)
        cmdNum << nullptr;
    const int digitPlace[10][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (int d = 0; d <= 9; ++d) {
        cmdNum[d] = button(QString::number(d), QString("cmdNum%1").arg(d), digitPlace[d][0], digitPlace[d][1]);
        connect(cmdNum[d], &QPushButton::clicked, this, [this, d] { m_calc.digit(d); showDisplay(); });
    }
    const QStringList opCaptions = {"+", "-", "x", QString(QChar(0x00F7)), "^"};
    const int opPlace[5][2] = {{3, 2}, {4, 2}, {3, 1}, {4, 1}, {3, 0}};
    for (int i = 0; i < 5; ++i) {
        cmdOp << button(opCaptions[i], QString("cmdOp%1").arg(i), opPlace[i][0], opPlace[i][1]);
        connect(cmdOp[i], &QPushButton::clicked, this, [this, i] { m_calc.op(Operators[i]); showDisplay(); });
    }
    cmdAC = button("AC", "cmdAC", 4, 0);
    cmdPt = button(".", "cmdPt", 1, 3);
    cmdPi = button(QString(QChar(0x03C0)), "cmdPi", 2, 3);
    cmdEq = button("+ / -", "cmdEq", 3, 3);
    cmdPM = button("=", "cmdPM", 4, 3);
    connect(cmdAC, &QPushButton::clicked, this, [this] { m_calc.clear(); showDisplay(); });
    connect(cmdPt, &QPushButton::clicked, this, [this] { m_calc.point(); showDisplay(); });
    connect(cmdPi, &QPushButton::clicked, this, [this] { m_calc.pi(); showDisplay(); });
    connect(cmdEq, &QPushButton::clicked, this, [this] { m_calc.signChange(); showDisplay(); });
    connect(cmdPM, &QPushButton::clicked, this, [this] { m_calc.equals(); showDisplay(); });

    // The window sees keys before its buttons, so Enter means "=" wherever the focus is.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QPushButton *Calculate::button(const QString &caption, const QString &name, int col, int row)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(tx(Columns[col]), ty(Rows[row]), tx(615), ty(495));
    return b;
}

void Calculate::showDisplay() { txtDisp->setText(m_calc.display()); }

bool Calculate::key(int key, const QString &text)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        cmdNum[key - Qt::Key_0]->click();
        return true;
    }
    switch (key) {
    case Qt::Key_Period:
    case Qt::Key_Comma: cmdPt->click(); return true;
    case Qt::Key_Plus: cmdOp[0]->click(); return true;
    case Qt::Key_Minus: cmdOp[1]->click(); return true;
    case Qt::Key_Asterisk: cmdOp[2]->click(); return true;
    case Qt::Key_Slash: cmdOp[3]->click(); return true;
    case Qt::Key_AsciiCircum: cmdOp[4]->click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal: cmdPM->click(); return true;
    case Qt::Key_Delete: cmdAC->click(); return true;
    }
    if (text == "^") {
        cmdOp[4]->click();
        return true;
    }
    return false;
}

bool Calculate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key(k->key(), k->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Calculate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    WindowPlacement::centreOnScreen(this);
}
