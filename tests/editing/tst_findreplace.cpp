#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/FindDialog.h"
#include "support/FrameFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

class TestFindReplace : public QObject, public FrameFixture {
    Q_OBJECT

    static inline const QString Sample = "Cat cat concat cat.";

    FindDialog *dialog(const char *command)
    {
        frame->activeDocument()->trigger(command);
        auto *d = frame->findChild<FindDialog *>("frmFind");
        return d && d->isVisible() ? d : nullptr;
    }
    static void fill(FindDialog *d, const QString &what, bool matchCase, bool wholeWord, bool up)
    {
        d->txtFind->setText(what);
        d->chkMatchCase->setChecked(matchCase);
        d->chkWholeWord->setChecked(wholeWord);
        (up ? d->optUp : d->optDown)->setChecked(true);
    }

private slots:
    void init() { setUpEnv(); start(); }
    void cleanup() { tearDown(); }

    void findNext_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("any case") << "cat" << false << false << false << 0 << 0 << false;
        QTest::newRow("match case") << "cat" << true << false << false << 0 << 4 << false;
        QTest::newRow("inside a word") << "cat" << false << false << false << 5 << 11 << false;
        QTest::newRow("whole word") << "cat" << false << true << false << 5 << 15 << false;
        QTest::newRow("up") << "cat" << false << false << true << 15 << 11 << false;
        QTest::newRow("up, whole word") << "cat" << false << true << true << 15 << 4 << false;
        QTest::newRow("wraps at the end") << "cat" << false << false << false << 17 << 0 << true;
        QTest::newRow("wraps at the start") << "cat" << true << false << true << 2 << 15 << true;
        QTest::newRow("not found") << "dog" << false << false << false << 0 << -1 << false;
    }
    void findNext()
    {
        QFETCH(QString, what);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, up);
        QFETCH(int, caret);
        QFETCH(int, found);
        QFETCH(bool, wrapped);
        RichTextBox *t = frame->activeDocument()->Text1;
        t->setText(Sample);
        t->setSelStart(caret);
        FindDialog *d = dialog("mnufind");
        QVERIFY(d);
        QVERIFY(!d->txtReplace->isVisible());
        fill(d, what, matchCase, wholeWord, up);
        d->cmdFindNext->click();
        if (found < 0) {
            QCOMPARE(env->prompts.messages(), QStringList({"Cannot find \"dog\"."}));
            QCOMPARE(t->SelStart(), caret);
            QCOMPARE(t->SelLength(), 0);
            return;
        }
        QVERIFY(env->prompts.messages().isEmpty());
        QCOMPARE(t->SelStart(), found);
        QCOMPARE(t->SelLength(), what.size());
        QCOMPARE(frame->statusText(1).startsWith("Reached the "), wrapped);
        QCOMPARE(t->Text(), Sample);
    }

    void findNextKeyRepeatsTheLastSearchAfterTheDialogIsGone()
    {
        RichTextBox *t = frame->activeDocument()->Text1;
        t->setText(Sample);
        // With nothing searched yet, F3 opens the dialog.
        FindDialog *d = dialog("mnufindnext");
        QVERIFY(d);
        fill(d, "cat", true, true, false);
        d->cmdFindNext->click();
        QCOMPARE(t->SelStart(), 4);
        d->close();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(t, Qt::Key_F3);
        QCOMPARE(t->SelStart(), 15);
        QCOMPARE(t->SelLength(), 3);
    }

    void replaceAll_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("any case") << false << false << "dog dog condog dog." << 4;
        QTest::newRow("match case") << true << false << "Cat dog condog dog." << 3;
        QTest::newRow("whole word") << false << true << "dog dog concat dog." << 3;
    }
    void replaceAll()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, result);
        QFETCH(int, count);
        Notepad *doc = frame->activeDocument();
        RichTextBox *t = doc->Text1;
        t->setText(Sample);
        // A bold match keeps its bold.
        t->setSelStart(4);
        t->setSelLength(3);
        t->setSelBold(true);
        const qsizetype entries = doc->history().UndoStack().size();
        FindDialog *d = dialog("mnureplace");
        QVERIFY(d);
        fill(d, "cat", matchCase, wholeWord, false);
        d->txtReplace->setText("dog");
        d->cmdReplaceAll->click();
        QCOMPARE(t->Text(), result);
        QCOMPARE(frame->statusText(1), QString("%1 occurrences replaced.").arg(count));
        QCOMPARE(doc->history().UndoStack().size(), entries + 1);
        QTextCursor c(t->document());
        c.setPosition(5);
        QVERIFY(c.charFormat().fontWeight() > QFont::Normal);
        doc->Undo();
        QCOMPARE(t->Text(), Sample);
        c.setPosition(5);
        QVERIFY(c.charFormat().fontWeight() > QFont::Normal);
    }

    void replaceChangesTheMatchAndSelectsTheNext()
    {
        RichTextBox *t = frame->activeDocument()->Text1;
        t->setText(Sample);
        FindDialog *d = dialog("mnureplace");
        fill(d, "cat", true, true, false);
        d->txtReplace->setText("dog");
        d->cmdReplace->click();   // no match selected yet: only finds
        QCOMPARE(t->Text(), Sample);
        QCOMPARE(t->SelStart(), 4);
        d->cmdReplace->click();
        QCOMPARE(t->Text(), QString("Cat dog concat cat."));
        QCOMPARE(t->SelStart(), 15);
        QCOMPARE(t->SelText(), QString("cat"));
    }

    void toolbarFindOpensTheDialog()
    {
        frame->toolButton(1, "Find")->trigger();
        auto *d = frame->findChild<FindDialog *>("frmFind");
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Find"));
    }
};

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
