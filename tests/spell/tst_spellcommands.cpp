#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "spell/SpellCommands.h"
#include "spell/SpellUnderliner.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"
#include "spell/frmSpellCheck.h"
#include "support/FrameFixture.h"
#include "support/HandMadeDictionary.h"

#include <QAction>
#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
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

    static QByteArray randomBytes(qsizetype size, quint32 seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator gen(seed);
        for (char &c : bytes)
            c = char(gen.bounded(256));
        return bytes;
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

    // A file that is not laid out as a dictionary is said to be none, and spelling stays off
    // instead of questioning every word; a dictionary is taken without a word.
    void aFileThatIsNoDictionaryIsSaidSo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dictionary");
        const QByteArray good = HandMadeDictionary::ofWords({"the", "cat", "sat"}).bytes();
        QByteArray sized = randomBytes(clsSpellWords::BlocksOffset + 2 * clsSpellBlock::Size, 11);
        sized.replace(0, 4, QByteArray("\x02\0\0\0", 4));
        QByteArray words = good;
        words.replace(clsSpellWords::BlocksOffset, clsSpellBlock::Size, randomBytes(clsSpellBlock::Size, 12));
        QFile program(SpellCommands::dictionaryPath());
        QTest::newRow("random bytes") << randomBytes(100'000, 10) << false;
        QTest::newRow("random bytes of a dictionary's size") << sized << false;
        QTest::newRow("random words behind a good index") << words << false;
        QTest::newRow("a dictionary") << good << true;
        if (program.open(QIODevice::ReadOnly))
            QTest::newRow("the program's dictionary") << program.readAll() << true;
    }
    void aFileThatIsNoDictionaryIsSaidSo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dictionary);
        const QString path = env->path("SpellWrd.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(clsSpellCheck::LoadDict(path)->HoldsWords(), dictionary);

        QCOMPARE(SpellCommands::loadDictionary(path), dictionary);
        const QStringList messages = env->prompts.messages();
        QCOMPARE(messages.size(), dictionary ? 0 : 1);
        if (!dictionary)
            QVERIFY2(messages.value(0).contains("is not a spelling dictionary"), qPrintable(messages.value(0)));
        Notepad *doc = start().activeDocument();
        QCOMPARE(doc->action("mnucheckspelling")->isEnabled(), dictionary);
        doc->Text1->setText("the cat sat zqxjv");
        QApplication::processEvents();
        auto *underliner = doc->findChild<SpellUnderliner *>();
        QVERIFY(underliner);
        QList<SpellUnderliner::Mark> marks = underliner->marks(doc->Text1->document()->begin());
        QCOMPARE(marks.size(), dictionary ? 1 : 0);
        QCOMPARE(env->prompts.messages().size(), messages.size());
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
