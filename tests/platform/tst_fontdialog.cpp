#include "platform/QtPromptService.h"
#include "support/ModalDriver.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

// The real font dialog of the prompt service, worked by keys as a user works it.
class TestFontDialog : public QObject {
    Q_OBJECT

    // The inner list of font families: the list whose entries are installed families.
    static QListView *familyList(QFontDialog *fonts)
    {
        const QStringList families = QFontDatabase::families();
        for (QListView *v : fonts->findChildren<QListView *>())
            if (v->model() && v->model()->rowCount() > 0
                && families.contains(v->model()->index(0, 0).data().toString()))
                return v;
        return nullptr;
    }
    static QLineEdit *boxShowing(QFontDialog *fonts, const QString &text)
    {
        for (QLineEdit *e : fonts->findChildren<QLineEdit *>())
            if (e->text() == text)
                return e;
        return nullptr;
    }

private slots:
    // Enter is OK and Escape is Cancel, wherever the focus is: the dialog ends as a whole and
    // never leaves its buttons without the font part.
    void enterIsOkAndEscapeIsCancel_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter in the family list") << "family list" << int(Qt::Key_Return);
        QTest::newRow("Enter in the size box") << "size box" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the family list") << "family list" << int(Qt::Key_Enter);
        QTest::newRow("Escape in the family list") << "family list" << int(Qt::Key_Escape);
        QTest::newRow("Escape in the size box") << "size box" << int(Qt::Key_Escape);
    }
    void enterIsOkAndEscapeIsCancel()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() >= 2);
        const QFont initial(families.first(), 12);
        // A face and size other than the first, as a user would pick them.
        const QString family = families.last();
        QString problem;
        ModalDriver driver([&](QWidget *modal) {
            auto *fonts = modal->findChild<QFontDialog *>();
            if (!fonts) {
                problem = "no font part";
                return;
            }
            fonts->setCurrentFont(QFont(family, 17));
            QWidget *target = where == "family list" ? static_cast<QWidget *>(familyList(fonts))
                                                     : boxShowing(fonts, "17");
            if (!target) {
                problem = "no " + where;
                return;
            }
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            if (modal->isVisible() && !fonts->isVisible())
                problem = "only the buttons are left";
        });
        QtPromptService prompts;
        QColor colour(Qt::red);
        const std::optional<QFont> chosen = prompts.font(initial, &colour, QString());
        QVERIFY(driver.acted());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(!driver.leftOpen(), "the dialog stayed open");
        if (key == Qt::Key_Escape) {
            QVERIFY(!chosen);
        } else {
            QVERIFY(chosen);
            QCOMPARE(chosen->family(), family);
            QCOMPARE(chosen->pointSize(), 17);
        }
        QCOMPARE(colour, QColor(Qt::red));
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
