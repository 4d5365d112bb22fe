#include "document/RichTextBox.h"
#include "spell/clsSpellCheck.h"
#include "spell/frmSpellCheck.h"
#include "support/HandMadeDictionary.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The check run over an editor's text, with the dialog answered through the fake prompts.
class TestSpellCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    static std::shared_ptr<const clsSpellWords> dictionary(const QStringList &known)
    {
        return HandMadeDictionary::load(HandMadeDictionary::ofWords(known).bytes());
    }

    // Queues a handler that records the question and applies `answer` to the dialog.
    void answer(const QString &answer, RichTextBox *editor, QStringList *asked, QStringList *selected)
    {
        env->prompts.dialogHandlers.push_back([=](QDialog *d) {
            auto *f = qobject_cast<frmSpellCheck *>(d);
            if (!f)
                return int(QDialog::Rejected);
            *asked << f->AskedWord;
            *selected << editor->SelText();
            if (answer.startsWith("change:")) {
                f->txtWord->setText(answer.mid(7));
                f->cmdChange->click();
            } else if (answer == "clear") {
                f->txtWord->clear();
                f->cmdChange->click();
            } else if (answer == "ignore") {
                f->cmdIgnore->click();
            } else {
                f->cmdCancel->click();
            }
            return f->result();
        });
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void run_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("finished");
        const QString x41(41, 'x'), y40(40, 'y');
        QTest::newRow("empty dictionary: every word of 2 to 40")
            << "a bb " + x41 + " " + y40 + "." << QStringList{} << QStringList{"ignore", "ignore"}
            << QStringList{"bb", y40} << QStringList{"bb", y40} << "a bb " + x41 + " " + y40 + "." << true;
        QTest::newRow("known words, apostrophe inside") << "Don't panic, it's fine." << QStringList{"don't", "panic", "it's", "fine"}
            << QStringList{} << QStringList{} << QStringList{} << "Don't panic, it's fine." << true;
        QTest::newRow("3rd asked as rd, changed whole") << "the 3rd one" << QStringList{"the", "one", "red"}
            << QStringList{"change:red"} << QStringList{"rd"} << QStringList{"3rd"} << "the red one" << true;
        QTest::newRow("capitals") << "THSI Thsi thsi" << QStringList{"this"}
            << QStringList{"change:this", "change:this", "change:This"} << QStringList{"THSI", "Thsi", "thsi"}
            << QStringList{"THSI", "Thsi", "thsi"} << "THIS This This" << true;
        QTest::newRow("change is examined again") << "helo world" << QStringList{"hello", "world"}
            << QStringList{"change:helllo", "change:hello"} << QStringList{"helo", "helllo"}
            << QStringList{"helo", "helllo"} << "hello world" << true;
        QTest::newRow("cancel keeps earlier changes") << "aa bb cc" << QStringList{"ok"}
            << QStringList{"change:ok", "cancel"} << QStringList{"aa", "bb"} << QStringList{"aa", "bb"}
            << "ok bb cc" << false;
        QTest::newRow("last word, no separator; asked again") << "zz ok\r\nzz" << QStringList{"ok"}
            << QStringList{"ignore", "change:ok"} << QStringList{"zz", "zz"} << QStringList{"zz", "zz"}
            << "zz ok\r\nok" << true;
        QTest::newRow("cleared box leaves the word") << "zz ok" << QStringList{"ok"} << QStringList{"clear"}
            << QStringList{"zz"} << QStringList{"zz"} << "zz ok" << true;
        QTest::newRow("shorter replacement, next word still found") << "mispelled wordz ok"
            << QStringList{"ok", "word", "misspelled"} << QStringList{"change:misspelled", "change:word"}
            << QStringList{"mispelled", "wordz"} << QStringList{"mispelled", "wordz"} << "misspelled word ok" << true;
    }
    void run()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, known);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, selected);
        QFETCH(QString, after);
        QFETCH(bool, finished);
        RichTextBox editor;
        editor.setText(text);
        clsSpellCheck checker(dictionary(known));
        QStringList gotAsked, gotSelected;
        for (const QString &a : answers)
            answer(a, &editor, &gotAsked, &gotSelected);
        QCOMPARE(checker.CheckTextBox(&editor), finished);
        QCOMPARE(gotAsked, asked);
        QCOMPARE(gotSelected, selected);
        QCOMPARE(editor.Text(), after);
        QVERIFY2(env->prompts.unexpected.isEmpty(), qPrintable(env->prompts.unexpected.join(", ")));
        QVERIFY(env->prompts.dialogHandlers.empty());
    }

    // The one-word cache answers a repeated word without a lookup, case counting.
    void cacheAndLastList()
    {
        clsSpellCheck checker(dictionary({"robert", "rupert"}));
        QVERIFY(!checker.IsWordValid("Robbert"));
        QCOMPARE(checker.GetLastList(), std::optional<QStringList>({"robert", "rupert"}));
        QVERIFY(checker.IsWordValid("Robert"));
        QVERIFY(checker.IsWordValid("x"));
        QCOMPARE(checker.GetLastList(), std::nullopt);
        QVERIFY(!checker.IsWordValid("zebra"));
        QCOMPARE(checker.GetLastList(), std::nullopt);
    }

    void dialogWithSuggestions()
    {
        RichTextBox editor;
        editor.setText("Robbert");
        editor.show();
        clsSpellCheck checker(dictionary({"robert", "rupert", "rubber", "rebirth"}));
        bool checked = false;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *f = qobject_cast<frmSpellCheck *>(d);
            if (!f)
                return int(QDialog::Rejected);
            f->show();
            [&] {
                QCOMPARE(f->windowTitle(), QString("Spell Check"));
                QCOMPARE(f->txtWord->text(), QString("Robbert"));
                QCOMPARE(f->txtWord->selectedText(), QString("Robbert"));
                QVERIFY(f->lstWords->isVisible());
                QVERIFY(!f->lblNoList->isVisible());
                QCOMPARE(f->lstWords->count(), 3);  // rubber sounds otherwise
                QVERIFY(!f->cmdChange->isEnabled());
                f->txtWord->setText("robbert");
                QVERIFY(f->cmdChange->isEnabled());
                f->txtWord->setText("Robbert");
                QVERIFY(!f->cmdChange->isEnabled());

                QTest::keyClick(f->txtWord, Qt::Key_Down);
                QCOMPARE(f->txtWord->text(), f->lstWords->item(0)->text());
                QTest::keyClick(f->txtWord, Qt::Key_Up);
                QCOMPARE(f->lstWords->currentRow(), 0);
                QTest::keyClick(f->txtWord, Qt::Key_Down);
                QTest::keyClick(f->txtWord, Qt::Key_Down);
                QTest::keyClick(f->txtWord, Qt::Key_Down);
                QCOMPARE(f->lstWords->currentRow(), 2);
                QCOMPARE(f->txtWord->text(), f->lstWords->item(2)->text());
                QTest::keyClick(f->txtWord, Qt::Key_Up, Qt::ShiftModifier);
                QCOMPARE(f->lstWords->currentRow(), 2);

                QListWidget *l = f->lstWords;
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
                QCOMPARE(f->txtWord->text(), l->item(0)->text());

                // clear of the word and on the screen
                const QRect word = checker.wordRect();
                QVERIFY(!word.isEmpty());
                QVERIFY(!f->frameGeometry().intersects(word));
                QVERIFY(f->screen()->availableGeometry().contains(f->frameGeometry()));
                checked = true;
            }();
            QListWidget *l = f->lstWords;
            const QPoint second = l->visualItemRect(l->item(1)).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, second);
            return f->result();
        });
        QVERIFY(checker.CheckTextBox(&editor));
        QVERIFY(checked);
        QCOMPARE(editor.Text(), QString("Rupert"));
    }

    void dialogWithoutSuggestions()
    {
        RichTextBox editor;
        editor.setText("qqq");
        clsSpellCheck checker(dictionary({"ok"}));
        bool checked = false;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *f = qobject_cast<frmSpellCheck *>(d);
            if (!f)
                return int(QDialog::Rejected);
            f->show();
            [&] {
                QVERIFY(!f->lstWords->isVisible());
                QVERIFY(f->lblNoList->isVisible());
                QCOMPARE(f->lblNoList->text(), QString("  (no suggestions)"));
                QCOMPARE(f->lblNoList->size(), f->lstWords->size());
                QVERIFY(f->lblNoList->y() > f->txtWord->y());
                QTest::keyClick(f->txtWord, Qt::Key_Down);
                QCOMPARE(f->txtWord->text(), QString("qqq"));
                checked = true;
            }();
            QTest::keyClick(f, Qt::Key_Escape);
            return f->result();
        });
        QVERIFY(!checker.CheckTextBox(&editor));
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
