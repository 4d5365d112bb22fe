#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "spell/SpellCommands.h"
#include "spell/clsSpellWords.h"
#include "spell/frmSpellCheck.h"
#include "support/FrameFixture.h"
#include "support/HandMadeDictionary.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// "&Check Spelling ..." and the Spell toolbar button in a running frame.
class TestSpellCommands : public QObject, public FrameFixture {
    Q_OBJECT

    void useDictionary(const QStringList &words)
    {
        SpellCommands::setDictionary(HandMadeDictionary::load(HandMadeDictionary::ofWords(words).bytes()));
    }

    // Answers the next question with `replacement` and records the asked word.
    void changeTo(const QString &replacement, QStringList *asked)
    {
        env->prompts.dialogHandlers.push_back([=](QDialog *d) {
            auto *f = qobject_cast<frmSpellCheck *>(d);
            if (!f)
                return int(QDialog::Rejected);
            *asked << f->AskedWord;
            f->txtWord->setText(replacement);
            f->cmdChange->click();
            return f->result();
        });
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        tearDown();
        SpellCommands::setDictionary(nullptr);
    }

    void menuEnabledWhenTheDictionaryHoldsWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("words") << QStringList{"ok"};
        QTest::newRow("none") << QStringList{};
    }
    void menuEnabledWhenTheDictionaryHoldsWords()
    {
        QFETCH(QStringList, words);
        useDictionary(words);
        Notepad *doc = start().activeDocument();
        QAction *item = doc->action("mnucheckspelling");
        QVERIFY(item);
        QCOMPARE(item->text().section('\t', 0, 0), QString("&Check Spelling ..."));
        QCOMPARE(item->isEnabled(), !words.isEmpty());
    }

    void menuChecksItsWindow()
    {
        useDictionary({"ok", "word"});
        MDIForm1 &f = start(2);
        Notepad *first = f.documents().value(0);
        first->Text1->setText("ok wrod");
        QStringList asked;
        changeTo("word", &asked);
        first->trigger("mnucheckspelling");
        QCOMPARE(asked, QStringList{"wrod"});
        QCOMPARE(first->Text1->Text(), QString("ok word"));
        QVERIFY(env->prompts.unexpected.isEmpty());
    }

    void toolbarButtonChecksTheActiveDocument()
    {
        useDictionary({"ok", "word"});
        MDIForm1 &f = start(2);
        Notepad *active = f.activeDocument();
        active->Text1->setText("wrod ok");
        QStringList asked;
        changeTo("word", &asked);
        f.toolButton(3, "Spell")->trigger();
        QCOMPARE(asked, QStringList{"wrod"});
        QCOMPARE(active->Text1->Text(), QString("word ok"));
        QVERIFY(env->prompts.messages().isEmpty());
    }

    void toolbarButtonWithoutWordsSaysSo()
    {
        useDictionary({});
        MDIForm1 &f = start();
        f.activeDocument()->Text1->setText("wrod ok");
        f.toolButton(3, "Spell")->trigger();
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages().value(0).contains("dictionary"));
        QCOMPARE(f.activeDocument()->Text1->Text(), QString("wrod ok"));
    }
};

QTEST_MAIN(TestSpellCommands)
#include "tst_spellcommands.moc"
