#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/DocQueries.h"
#include "support/HistoryModel.h"
#include "support/FrameFixture.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTextDocument>
#include <random>

// The window's undo and redo history on real windows: typed, deleted, pasted and replaced text,
// formatting, loads and Enter.
class TestUndoEdits : public QObject, public FrameFixture {
    Q_OBJECT


private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void randomEditsAgreeWithTheArithmetic_data();
    void randomEditsAgreeWithTheArithmetic();
    void formattingUndoneAndRedone_data();
    void formattingUndoneAndRedone();
    void fileTextIsTheFirstEntry();
    void wholeTextChangesAreUndone_data();
    void wholeTextChangesAreUndone();
    void enterIsOneLineBreak_data();
    void enterIsOneLineBreak();
};

namespace {

QString fingerprint(const QTextDocument *doc) { return DocQueries::fingerprint(*doc); }

} // namespace

// Typing, Enter, Backspace, Delete, pasting and replacing a selection, with Undo and Redo in
// between: every step gives back exactly the text of its entry, and where the described
// arithmetic gives that text, also its caret and selection.
void TestUndoEdits::randomEditsAgreeWithTheArithmetic_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestUndoEdits::randomEditsAgreeWithTheArithmetic()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n + 1)); };
    Notepad *doc = startDocument();
    RichTextBox *t = doc->Text1;
    const QStringList pastes{"PASTED", "x", "two\nlines", "ab"};

    QList<HistoryModel::Entry> chain{{QString(), 0}};
    qsizetype top = 0;
    int fitted = 0, putBack = 0;
    for (int step = 0; step < 250; ++step) {
        const unsigned op = rng() % 10;
        if (op < 7) {
            // Now and then a selection first, which the edit then replaces.
            if (rng() % 3 == 0)
                select(t, pick(int(t->Text().size())), pick(4));
            const qsizetype before = doc->history().UndoStack().size();
            switch (op) {
            case 0: case 1: QTest::keyClicks(t, QString(QChar(u"ab x"[rng() % 4]))); break;
            case 2: QTest::keyClick(t, Qt::Key_Return); break;
            case 3: QTest::keyClick(t, Qt::Key_Backspace); break;
            case 4: QTest::keyClick(t, Qt::Key_Delete); break;
            default:
                QApplication::clipboard()->setText(pastes[int(rng() % pastes.size())]);
                t->WmPaste();
            }
            const qsizetype added = doc->history().UndoStack().size() - before;
            QVERIFY2(added <= 1, qPrintable(QString("step %1 made %2 entries").arg(step).arg(added)));
            if (added == 1 && qEnvironmentVariableIsSet("UNDO_TRACE")) {
                const UndoElement &e = doc->history().UndoStack().last();
                qDebug() << step << "op" << op << t->Text() << t->SelStart() << "entry" << e.SelStart << e.TextLen
                         << e.at << e.removed << e.inserted;
            }
            if (added == 1) {
                chain = chain.mid(0, top + 1);
                chain.append({t->Text(), t->SelStart()});
                top = chain.size() - 1;
            }
            continue;
        }
        const bool undo = op < 9;
        HistoryModel::Editor model{t->Text(), t->SelStart(), t->SelLength()};
        const bool possible = undo ? top > 0 : top + 1 < chain.size();
        if (possible) {
            if (undo)
                HistoryModel::undo(model, chain[top - 1], chain[top]);
            else
                HistoryModel::redo(model, chain[top + 1]);
            top += undo ? -1 : 1;
        }
        const QString before = t->Text();
        const int selBefore = t->SelStart(), lenBefore = t->SelLength();
        undo ? doc->Undo() : doc->Redo();
        if (qEnvironmentVariableIsSet("UNDO_TRACE") && possible)
            qDebug() << step << (undo ? "undo" : "redo") << before << selBefore << lenBefore << "->" << t->Text()
                     << t->SelStart() << t->SelLength() << "model" << model.text << model.selStart << model.selLength
                     << "entry" << chain[undo ? top + 1 : top].text << chain[undo ? top + 1 : top].selStart
                     << "prev" << chain[undo ? top : top - 1].text << chain[undo ? top : top - 1].selStart;
        QCOMPARE(t->Text(), possible ? chain[top].text : before);
        QCOMPARE(doc->history().UndoStack().size(), top + 1);
        if (possible && model.text == chain[top].text) {
            ++fitted;
            QCOMPARE(t->SelStart(), model.selStart);
            QCOMPARE(t->SelLength(), model.selLength);
        } else if (possible) {
            ++putBack;
        }
    }
    QVERIFY(fitted > 10);
    QVERIFY(putBack > 3);
}

// Formatting commands and edits mixed: undoing every entry brings back each earlier state,
// formats, paragraphs and bullets included, and redoing brings back each later one.
void TestUndoEdits::formattingUndoneAndRedone_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {7u, 8u, 9u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestUndoEdits::formattingUndoneAndRedone()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n + 1)); };
    Notepad *doc = startDocument();
    RichTextBox *t = doc->Text1;
    QTest::keyClicks(t, "First line of text");
    QTest::keyClick(t, Qt::Key_Return);
    QTest::keyClicks(t, "second one");
    QTest::keyClick(t, Qt::Key_Return);
    QTest::keyClicks(t, "and the third");

    QStringList states{fingerprint(t->document())};
    const qsizetype first = doc->history().UndoStack().size();
    const QStringList commands{"mnubold", "mnuitalic", "mnuunderline", "mnuupercase", "mnulowercase",
                               "mnusuperscript", "mnusubscript", "mnunoscripting"};
    for (int step = 0; step < 60; ++step) {
        select(t, pick(int(t->Text().size())), 1 + pick(12));
        const qsizetype before = doc->history().UndoStack().size();
        switch (rng() % 10) {
        case 0: doc->trigger(commands[int(rng() % commands.size())]); break;
        case 1: doc->trigger(commands[int(rng() % 3)]); break;
        case 2: t->setSelAlignment(int(rng() % 3)); break;
        case 3: t->setSelBullet(rng() % 2); break;
        case 4: t->setSelIndent(pick(3) * 10); break;
        case 5: t->setSelFontSize(8 + pick(3) * 4); break;
        case 6: t->setSelColor(rng() % 2 ? Qt::red : Qt::blue); break;
        case 7: t->setSelFontName(rng() % 2 ? "Courier" : "Arial"); break;
        case 8: QTest::keyClick(t, Qt::Key_Return); break;
        default: QTest::keyClicks(t, "z"); break;
        }
        const qsizetype added = doc->history().UndoStack().size() - before;
        QVERIFY(added <= 1);
        if (added == 1)
            states.append(fingerprint(t->document()));
    }
    QVERIFY(states.size() > 30);
    QCOMPARE(doc->history().UndoStack().size(), first + states.size() - 1);
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        doc->Undo();
        QCOMPARE(fingerprint(t->document()), states[i]);
    }
    for (qsizetype i = 1; i < states.size(); ++i) {
        doc->Redo();
        QCOMPARE(fingerprint(t->document()), states[i]);
    }
}

// Open a file, type, Undo twice: the file's text, never the empty window it was read into.
void TestUndoEdits::fileTextIsTheFirstEntry()
{
    startDocument();
    const QString path = env->path("loaded.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("line one\r\nline two");
    f.close();
    Notepad *doc = frame->NewDocument(path);
    QVERIFY(doc);
    RichTextBox *t = doc->Text1;
    QCOMPARE(doc->history().UndoStack().size(), 1);
    t->setSelStart(4);
    QTest::keyClicks(t, "X");
    QCOMPARE(t->Text(), QString("lineX one\r\nline two"));
    doc->Undo();
    doc->Undo();
    QCOMPARE(t->Text(), QString("line one\r\nline two"));
    QCOMPARE(doc->history().UndoStack().size(), 1);
    doc->Redo();
    QCOMPARE(t->Text(), QString("lineX one\r\nline two"));

    // A revert stays an entry: Undo brings back the text it replaced.
    env->prompts.messageAnswers.push_back(PromptService::Yes);
    doc->trigger("mnurevert");
    QCOMPARE(t->Text(), QString("line one\r\nline two"));
    doc->Undo();
    QCOMPARE(t->Text(), QString("lineX one\r\nline two"));
}

void TestUndoEdits::wholeTextChangesAreUndone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::newRow("encrypt") << "mnuencrypthHex" << "key";
    QTest::newRow("encrypt binary") << "mnuencryptbinary" << "key";
    QTest::newRow("upper case") << "mnuupercase" << QString();
}

// Changes that replace a selection or everything: Undo gives the text back as it was, with
// its formatting; Redo the changed text again.
void TestUndoEdits::wholeTextChangesAreUndone()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    Notepad *doc = startDocument();
    RichTextBox *t = doc->Text1;
    QTest::keyClicks(t, "Hello");
    select(t, 0, 5);
    doc->trigger("mnubold");
    if (!input.isNull())
        env->prompts.inputAnswers.push_back(input);
    const QString before = fingerprint(t->document());
    doc->trigger(command);
    const QString changed = t->Text();
    QVERIFY(changed != "Hello");
    doc->Undo();
    QCOMPARE(t->Text(), QString("Hello"));
    QCOMPARE(fingerprint(t->document()), before);
    doc->Redo();
    QCOMPARE(t->Text(), changed);
}

void TestUndoEdits::enterIsOneLineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("bullet");
    QTest::addColumn<bool>("bold");
    QTest::newRow("inside a line") << "ab" << 1 << int(RichTextBox::AlignLeft) << false << false;
    QTest::newRow("empty line") << "ab\r\n" << 4 << int(RichTextBox::AlignLeft) << false << false;
    QTest::newRow("empty centred line") << "ab\r\n" << 4 << int(RichTextBox::AlignCenter) << false << false;
    QTest::newRow("empty right-aligned line") << "" << 0 << int(RichTextBox::AlignRight) << false << false;
    QTest::newRow("empty bulleted line") << "ab\r\n" << 4 << int(RichTextBox::AlignLeft) << true << false;
    QTest::newRow("bold chosen on an empty line") << "ab\r\n" << 4 << int(RichTextBox::AlignLeft) << false << true;
}

// Enter puts in one line break as one entry, the paragraph keeps its alignment and bullet,
// and the typing format goes on to the new line.
void TestUndoEdits::enterIsOneLineBreak()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, alignment);
    QFETCH(bool, bullet);
    QFETCH(bool, bold);
    Notepad *doc = startDocument();
    RichTextBox *t = doc->Text1;
    t->setText(text);
    t->setSelStart(caret);
    t->setSelAlignment(alignment);
    if (bullet)
        t->setSelBullet(true);
    if (bold)
        t->setSelBold(true);
    const QString before = t->Text();
    const qsizetype entries = doc->history().UndoStack().size();

    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(t->Text(), before.left(caret) + "\r\n" + before.mid(caret));
    QCOMPARE(t->SelStart(), caret + 2);
    QCOMPARE(doc->history().UndoStack().size(), entries + 1);
    QCOMPARE(t->SelAlignment(), std::optional<int>(alignment));
    QCOMPARE(t->SelBullet(), std::optional<bool>(bullet));
    QTest::keyClicks(t, "y");
    QCOMPARE(t->SelBold(), std::optional<bool>(bold));

    doc->Undo();
    doc->Undo();
    QCOMPARE(t->Text(), before);
    QCOMPARE(doc->history().UndoStack().size(), entries);
}

QTEST_MAIN(TestUndoEdits)
#include "tst_undoedits.moc"
