#include "app/MDIForm1.h"
#include "core/EditorLayout.h"
#include "core/FileFormat.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "spell/PersonalWords.h"
#include "spell/SpellCommands.h"
#include "spell/SpellUnderliner.h"
#include "support/FifoWatch.h"
#include "support/FrameFixture.h"
#include "support/HandMadeDictionary.h"
#include "support/Watchdog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>

// Spelling as you type in a running frame, with a small dictionary.
class TestSpellAsYouType : public QObject, public FrameFixture {
    Q_OBJECT
    Notepad *doc = nullptr;

    SpellUnderliner *underliner() const { return doc->findChild<SpellUnderliner *>(); }
    // Questioned words of the whole text, as "start+length" in document positions.
    QStringList marks() const
    {
        QStringList out;
        for (QTextBlock b = doc->Text1->document()->begin(); b.isValid(); b = b.next())
            for (const SpellUnderliner::Mark &m : underliner()->marks(b))
                out << QString("%1+%2").arg(b.position() + m.start).arg(m.length);
        return out;
    }
    QRect wordRect(int start, int length) const
    {
        QTextCursor c(doc->Text1->document());
        c.setPosition(start);
        const QRect a = doc->Text1->cursorRect(c);
        c.setPosition(start + length);
        return a.united(doc->Text1->cursorRect(c));
    }
    // Red pixels drawn in the band under a word.
    int redUnder(int start, int length) const
    {
        const QImage shot = doc->Text1->viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("SHOT"))
            shot.save(qEnvironmentVariable("SHOT"));
        const QRect r = wordRect(start, length).adjusted(1, 0, -1, 4);
        int red = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() - qMax(c.green(), c.blue()) > 60;
            }
        return red;
    }
    QMenu *rightClick(int position)
    {
        const QRect r = wordRect(position, 1);
        delete underliner()->lastMenu();
        QTest::mousePress(doc->Text1->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
        return underliner()->lastMenu();
    }
    static QAction *item(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

private slots:
    void init()
    {
        setUpEnv();
        SpellCommands::setDictionary(HandMadeDictionary::load(
            HandMadeDictionary::ofWords({"the", "cat", "sat", "cut", "cot", "coat", "cute", "cod", "cad"}).bytes()));
        doc = start().activeDocument();
        doc->Text1->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    void cleanup()
    {
        tearDown();
        SpellCommands::setDictionary(nullptr);
    }

    void underlinesFollowTyping()
    {
        QTest::keyClicks(doc->Text1, "the cta sat");
        QCOMPARE(marks(), QStringList{"4+3"});
        QTRY_VERIFY(redUnder(4, 3) > 5);
        QCOMPARE(redUnder(0, 3), 0);
        doc->Text1->setSelStart(7);
        QTest::keyClick(doc->Text1, Qt::Key_Backspace);
        QTest::keyClick(doc->Text1, Qt::Key_Backspace);
        QTest::keyClicks(doc->Text1, "at");
        QCOMPARE(doc->Text1->Text(), QString("the cat sat"));
        QCOMPARE(marks(), QStringList{});
        QTRY_COMPARE(redUnder(4, 3), 0);
    }

    // A paragraph too long to lay out whole draws its own marks: the same waves, in the same
    // places, as a short one.
    void longParagraphUnderlinesAsShort()
    {
        const QString start = "the cta sat cat ";
        doc->Text1->setText(start);
        QTRY_VERIFY(redUnder(4, 3) > 5);
        const QRect band = wordRect(0, 8).adjusted(0, 0, 0, 4);
        const QImage shortOne = doc->Text1->viewport()->grab().toImage().copy(band);

        doc->Text1->setText(start + QString("the cat sat ").repeated(2000) + "cta");
        auto *layout = qobject_cast<EditorLayout *>(doc->Text1->document()->documentLayout());
        QVERIFY(layout->isLong(doc->Text1->document()->begin()));
        QCOMPARE(marks(), (QStringList{"4+3", QString("%1+3").arg(start.size() + 24000)}));
        QTRY_COMPARE(doc->Text1->viewport()->grab().toImage().copy(band), shortOne);
        QCOMPARE(redUnder(0, 3), 0);
        // Typing a word right takes its wave away.
        doc->Text1->setSelStart(5);
        QTest::keyClick(doc->Text1, Qt::Key_Delete);
        QTest::keyClick(doc->Text1, Qt::Key_Right);
        QTest::keyClicks(doc->Text1, "t");
        QCOMPARE(doc->Text1->Text().left(8), QString("the cat "));
        QCOMPARE(marks(), QStringList{QString("%1+3").arg(start.size() + 24000)});
        QTRY_COMPARE(redUnder(4, 3), 0);
    }

    void theItemTurnsItOffAndIsKept()
    {
        doc->Text1->setText("cta");
        QCOMPARE(marks(), QStringList{"0+3"});
        QAction *item = doc->action("mnuspellasyoutype");
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(marks(), QStringList{});
        QTRY_COMPARE(redUnder(0, 3), 0);
        QCOMPARE(env->settings->get("Options", "SpellAsYouType"), QString("0"));
        QVERIFY(!frame->NewDocument({})->action("mnuspellasyoutype")->isChecked());
    }

    void marksStayOutOfTheDocument()
    {
        doc->Text1->setText("the cta");
        doc->setChangedMarker(Notepad::NotChanged);
        const qsizetype undo = doc->history().UndoStack().size();
        QCOMPARE(marks(), QStringList{"4+3"});
        QTRY_VERIFY(redUnder(4, 3) > 5);
        QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
        QCOMPARE(doc->history().UndoStack().size(), undo);
        doc->Text1->selectAll();
        const QString copied = doc->Text1->textCursor().selection().toHtml();
        QVERIFY(!copied.contains("wave") && !copied.contains("#ff0000"));
        QVERIFY(doc->saveFile(env->path("a.rtf"), FileFormat::rtf()));
        QFile f(env->path("a.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.contains("cta") && !rtf.contains("\\ulwave"));
    }

    void menuOffersSuggestions()
    {
        doc->Text1->setText("the cta sat");
        QMenu *menu = rightClick(5);
        QVERIFY(menu);
        QStringList offered;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                offered << a->text();
        QCOMPARE(offered.size(), 7);
        QCOMPARE(offered.first(), QString("cat"));
        QCOMPARE(offered.mid(5), QStringList({SpellUnderliner::IgnoreAll, SpellUnderliner::AddToDictionary}));
        menu->actions().first()->trigger();
        QCOMPARE(doc->Text1->Text(), QString("the cat sat"));
        QCOMPARE(marks(), QStringList{});
        QVERIFY(!rightClick(1));  // a known word keeps the Edit menu
    }

    void ignoreAllOrAddToDictionary_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("kept");
        QTest::newRow("ignore") << SpellUnderliner::IgnoreAll << false;
        QTest::newRow("add") << SpellUnderliner::AddToDictionary << true;
    }
    void ignoreAllOrAddToDictionary()
    {
        QFETCH(QString, choice);
        QFETCH(bool, kept);
        doc->Text1->setText("Zorp the zorp\r\nzorp");
        QCOMPARE(marks().size(), 3);
        item(rightClick(1), choice)->trigger();
        QCOMPARE(marks(), QStringList{});
        QFile f(PersonalWords::file());
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), kept ? QByteArray("zorp\n") : QByteArray());
        QVERIFY(PersonalWords::file().startsWith(env->dir.path()));
        // the check run passes it too
        doc->trigger("mnucheckspelling");
        QVERIFY(env->prompts.asked.isEmpty());
        // a new session keeps added words only
        PersonalWords::setFile(PersonalWords::file());
        QCOMPARE(PersonalWords::instance().contains("ZORP"), kept);
    }

    // A pipe or a folder where the list of the user's words belongs is neither waited on nor
    // written to: the user is told once, and adding a word says why it cannot be kept.
    void personalListThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("named pipe") << "pipe" << "It is a pipe or socket, not a file.";
        QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    }
    void personalListThatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        const QString path = env->path("words");
        FifoWatch watch(what == "pipe" ? path : env->path("unused"));
        if (what == "folder")
            QVERIFY(QDir().mkpath(path));
        PersonalWords::setFile(path);
        {
            Watchdog dog("the personal word list");
            doc->Text1->setText("Zorp the zorp");
            QCOMPARE(marks().size(), 2);
            item(rightClick(1), SpellUnderliner::AddToDictionary)->trigger();
        }
        QTRY_COMPARE(env->prompts.messages().size(), 2);
        QCOMPARE(watch.opened(), 0);
        QStringList said = env->prompts.messages();
        said.sort();
        QCOMPARE(said, QStringList({"The word could not be added to your dictionary.\r\n" + path + "\r\n" + says,
                                    PersonalWords::CannotRead.arg(path, says)}));
        QCOMPARE(marks().size(), 2);
        QVERIFY(QFileInfo(path).isDir() == (what == "folder"));
    }
};

QTEST_MAIN(TestSpellAsYouType)
#include "tst_spellasyoutype.moc"
