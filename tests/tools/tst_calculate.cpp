#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "support/FrameFixture.h"
#include "tools/Calculate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The calculator as its menu item and its toolbar button open it, driven by its buttons and
// by the keyboard.
class TestCalculate : public QObject, public FrameFixture {
    Q_OBJECT

    // Opens the calculator from the menu and runs `drive` on it while it is open.
    void withCalculator(const std::function<void(Calculate *)> &drive)
    {
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *calc = qobject_cast<Calculate *>(d);
            if (!calc)
                return int(QDialog::Rejected);
            calc->show();
            drive(calc);
            return calc->result();
        });
        frame->activeDocument()->trigger("mnucalculator");
    }

    // Buttons by token: digits, + - x / ^, "." point, "p" pi, "s" sign change, "=" and "A" (AC).
    static void press(Calculate *c, const QString &keys)
    {
        for (QChar k : keys) {
            QPushButton *b = nullptr;
            if (k.isDigit())
                b = c->cmdNum[k.digitValue()];
            else if (int op = QStringLiteral("+-x/^").indexOf(k); op >= 0)
                b = c->cmdOp[op];
            else if (k == '.')
                b = c->cmdPt;
            else if (k == 'p')
                b = c->cmdPi;
            else if (k == 's')
                b = c->cmdEq;
            else if (k == '=')
                b = c->cmdPM;
            else if (k == 'A')
                b = c->cmdAC;
            QVERIFY2(b, qPrintable(QString("no button for ") + k));
            b->click();
        }
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
    }
    void cleanup() { tearDown(); }

    void opensFromMenuAndToolbar()
    {
        QStringList opened;
        for (int i = 0; i < 2; ++i)
            env->prompts.dialogHandlers.push_back([&](QDialog *d) {
                opened << QString(d->metaObject()->className()) + " " + d->windowTitle();
                auto *calc = qobject_cast<Calculate *>(d);
                // Every opening starts cleared.
                if (calc && calc->txtDisp->text() == "0" && calc->cmdEq->text() == "+ / -"
                    && calc->cmdPM->text() == "=" && calc->cmdOp[3]->text() == QString(QChar(0x00F7)))
                    press(calc, "12");
                return 0;
            });
        frame->activeDocument()->trigger("mnucalculator");
        frame->toolButton(3, "Calculator")->trigger();
        QCOMPARE(opened, QStringList({"Calculate Calculator", "Calculate Calculator"}));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("leading zero goes") << "05" << " 5";
        QTest::newRow("empty operand counts as 0 (+)") << "7+=" << " 7";
        QTest::newRow("empty operand counts as 0 (x)") << "7x=" << " 0";
        QTest::newRow("division by empty operand") << "7/=" << "-E-";
        QTest::newRow("0 / 0") << "0/0=" << "-E-";
        QTest::newRow("power of empty operand") << "2^=" << " 1";
        QTest::newRow("operator twice") << "6xx3=" << " 0";
        QTest::newRow("left to right") << "2+3x4=" << " 20";
        QTest::newRow("sign change of operand") << "5+3s" << "-3";
        QTest::newRow("then equals") << "5+3s=" << " 2";
        QTest::newRow("digit after equals starts anew") << "2+3=4" << " 4";
        QTest::newRow("operator after equals continues") << "2+3=+4=" << " 9";
        QTest::newRow("digit after sign change starts anew") << "5s2" << " 2";
        QTest::newRow("two points, digit re-reads") << "1..5" << " 1";
        QTest::newRow("pi") << "p" << "3.141592654";
        QTest::newRow("digit after pi appends") << "p1" << " 3.1415926541";
        QTest::newRow("point after equals") << "2+3=." << " 5.";
        QTest::newRow("digit after that starts anew") << "2+3=.7" << " 7";
        QTest::newRow("AC after error") << "7/=A" << "0";
        QTest::newRow("digit after error") << "7/=3" << " 3";
        QTest::newRow("zeros after point kept") << "1.0" << " 1.0";
        QTest::newRow("typed decimals kept") << "1.05" << " 1.05";
        QTest::newRow("point first") << ".5" << " 0.5";
        QTest::newRow("no real power") << "2s^.5=" << "-E-";
        QTest::newRow("too large") << "9^999=" << "-E-";
        QTest::newRow("exponent form") << "10^20=" << " 1E+20";
        QTest::newRow("fifteen digits") << "2/3=" << " 0.666666666666667";
        QTest::newRow("negative result") << "3-5=" << "-2";
    }
    void buttons()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QString shown;
        withCalculator([&](Calculate *c) {
            press(c, keys);
            shown = c->txtDisp->text();
        });
        QCOMPARE(shown, display);
    }

    void keyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lastKey");
        QTest::addColumn<QString>("display");
        QTest::newRow("enter") << "12*3" << int(Qt::Key_Return) << " 36";
        QTest::newRow("keypad enter") << "8/2" << int(Qt::Key_Enter) << " 4";
        QTest::newRow("equals sign") << "2^3" << int(Qt::Key_Equal) << " 8";
        QTest::newRow("minus and point") << "1.5-0.25" << int(Qt::Key_Return) << " 1.25";
        QTest::newRow("delete clears") << "5+5" << int(Qt::Key_Delete) << "0";
    }
    void keyboard()
    {
        QFETCH(QString, typed);
        QFETCH(int, lastKey);
        QFETCH(QString, display);
        QString shown;
        withCalculator([&](Calculate *c) {
            // The window sees the keys first, wherever the focus is.
            c->cmdNum[7]->setFocus();
            QTest::keyClicks(c->cmdNum[7], typed);
            QTest::keyClick(c->cmdNum[7], Qt::Key(lastKey));
            shown = c->txtDisp->text();
        });
        QCOMPARE(shown, display);
    }

    void escapeCloses()
    {
        bool closed = false;
        withCalculator([&](Calculate *c) {
            press(c, "12");
            QTest::keyClick(c->cmdPM, Qt::Key_Escape);
            closed = !c->isVisible();
        });
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestCalculate)
#include "tst_calculate.moc"
