#include "core/DocumentHistory.h"
#include "core/TextPositions.h"
#include "support/DocQueries.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <functional>

// The history over a document, without a window: every kind of change the document reports,
// Qt's odd notices included, is undone and redone to exactly the earlier and later document.
class TestDocumentHistory : public QObject {
    Q_OBJECT
private slots:
    void everyChangeUndoneAndRedone();
    void longPlainChangesUndoneAndRedone();
    void firstFormatInABigTextIsLongWork();
    void keystrokeKeepsOnlyItsStretch();
    void loadBecomesTheBaseEntry();
    void formatAlreadyThereIsNoChange_data();
    void formatAlreadyThereIsNoChange();
    void markJoinsTheKeyItFollows_data();
    void markJoinsTheKeyItFollows();
};

namespace {

struct Fixture {
    QTextDocument doc;
    QTextCursor caret{&doc};
    DocumentHistory history{&doc};
    QList<DocumentHistory::Outcome> outcomes;
    Fixture()
    {
        doc.setUndoRedoEnabled(false);
        // A document reports its changes once it has a layout, as an editor's always has.
        doc.documentLayout();
        history.recordBase(0);
        QObject::connect(&doc, &QTextDocument::contentsChange, &doc, [this](int p, int r, int a) {
            outcomes.append(history.changed(p, r, a, TextPositions::toExternal(&doc, caret.position())));
        });
    }
    qsizetype entries() const { return history.history().UndoStack().size(); }
    void apply(const UndoEdit &e)
    {
        DocumentHistory::carryOut(&doc, e);
        caret.setPosition(TextPositions::toDocument(&doc, e.selStart));
    }
    QTextCursor at(int from, int to)
    {
        QTextCursor c(&doc);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        return c;
    }
};

// Makes each change, then undoes and redoes them all, checking every state on the way.
void undoAndRedoAll(Fixture &f, const QList<std::function<void()>> &changes)
{
    QStringList states{DocQueries::fingerprint(f.doc)};
    QList<qsizetype> entries{f.history.history().UndoStack().size()};
    for (const auto &change : changes) {
        change();
        states.append(DocQueries::fingerprint(f.doc));
        entries.append(f.history.history().UndoStack().size());
        QVERIFY(entries.last() > entries[entries.size() - 2]);
    }
    const auto apply = [&](const UndoEdit &e) { f.apply(e); };
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        while (f.history.history().UndoStack().size() > entries[i])
            QVERIFY(f.history.Undo(apply));
        QCOMPARE(DocQueries::fingerprint(f.doc), states[i]);
    }
    QVERIFY(!f.history.Undo(apply));
    for (qsizetype i = 1; i < states.size(); ++i) {
        while (f.history.history().UndoStack().size() < entries[i])
            QVERIFY(f.history.Redo(apply));
        QCOMPARE(DocQueries::fingerprint(f.doc), states[i]);
    }
}

} // namespace

void TestDocumentHistory::everyChangeUndoneAndRedone()
{
    Fixture f;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // setPlainText reports two notices that do not add up. It also drops the document's lists
    // and formats (as clear() does, which the editor never uses), so it comes first.
    const QList<std::function<void()>> changes{
        [&] { f.doc.setPlainText("all new\ntext"); },
        [&] { f.at(0, f.doc.characterCount() - 1).insertText("first line\nsecond line\nthird"); },
        [&] { f.at(0, 5).mergeCharFormat(bold); },
        [&] { f.at(8, 8).mergeBlockFormat(centred); },
        [&] { f.at(12, 20).createList(bullets); },
        [&] { f.at(3, 15).insertText("REPLACED"); },
        [&] { f.at(0, 0).insertFragment(QTextDocumentFragment::fromHtml("<p align=right><i>pasted</i></p><p>two</p>")); },
        [&] { f.at(2, 9).removeSelectedText(); },
        [&] { f.at(1, 1).insertBlock(centred, bold); },
        [&] { f.at(0, 3).mergeCharFormat(bold); },
        [&] { f.at(0, f.doc.characterCount() - 1).insertText("end"); },
        [&] { f.at(0, 0).insertImage("picture"); },
    };
    undoAndRedoAll(f, changes);
}

// Long stretches of one format, read in one piece and kept as text, and what comes after a
// first format: each step still comes back exactly.
void TestDocumentHistory::longPlainChangesUndoneAndRedone()
{
    Fixture f;
    const QString lines = QStringLiteral("a line of plain text\n").repeated(8000);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QList<std::function<void()>> changes{
        [&] { f.caret.insertText(lines); },
        [&] { f.at(100, 100).insertText("typed"); },
        [&] { f.at(95, 130).removeSelectedText(); },
        [&] { f.at(160000, 160005).insertText("x\ny"); },
        [&] { f.at(10, 150000).insertText(QStringLiteral("other\ntext ").repeated(7000)); },
        [&] { f.at(0, f.doc.characterCount() - 1).insertText(lines.left(90000)); },
        [&] { f.at(50, 80).mergeCharFormat(bold); },
        [&] { f.at(40, 89000).insertText(lines.left(70000)); },
        [&] { f.at(0, f.doc.characterCount() - 1).insertText(lines); },
        [&] { f.at(30, 31).insertText("z"); },
    };
    undoAndRedoAll(f, changes);
}

// The first format in a big plain text turns the history's copy into a document: long work,
// told as such so that the user sees it is busy.
void TestDocumentHistory::firstFormatInABigTextIsLongWork()
{
    Fixture f;
    QList<bool> told;
    f.history.setLongWork([&](bool starting) { told.append(starting); });
    f.caret.insertText(QStringLiteral("a line of plain text\n").repeated(60000));
    f.at(10, 20).insertText("typed");
    QCOMPARE(told, QList<bool>());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    f.at(30, 40).mergeCharFormat(bold);
    QCOMPARE(told, (QList<bool>{true, false}));
    const QString before = DocQueries::fingerprint(f.doc);
    f.at(50, 60).mergeCharFormat(bold);
    QCOMPARE(told.size(), 2);
    QVERIFY(f.history.Undo([&](const UndoEdit &e) { f.apply(e); }));
    QCOMPARE(DocQueries::fingerprint(f.doc), before);
}

// A keystroke in a long document keeps its own character, not the text around it.
void TestDocumentHistory::keystrokeKeepsOnlyItsStretch()
{
    Fixture f;
    f.caret.insertText(QString(20000, u'a').replace(QString(100, u'a'), QString(99, u'a') + u'\n'));
    const qsizetype before = f.history.history().bytesHeld();
    f.caret.setPosition(10000);
    for (int i = 0; i < 100; ++i)
        f.caret.insertText("k");
    QVERIFY(f.history.history().bytesHeld() - before < 100 * 512);
    const UndoElement &last = f.history.history().UndoStack().last();
    QCOMPARE(last.removed, QString());
    QCOMPARE(last.inserted, QString("k"));
}

void TestDocumentHistory::loadBecomesTheBaseEntry()
{
    Fixture f;
    f.caret.insertText("loaded\ntext");
    f.history.loaded(0);
    QCOMPARE(f.history.history().UndoStack().size(), 1);
    f.caret.insertText("x");
    f.history.loaded(0); // a later load (revert) is an entry of its own
    QCOMPARE(f.history.history().UndoStack().size(), 2);
}

// A format set over text that has it already: no entry and no change. A second format with
// the same properties set in another order is the same format.
void TestDocumentHistory::formatAlreadyThereIsNoChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("changes"); // whether the second step is a change
    QTest::newRow("centred twice") << 0 << false;
    QTest::newRow("bold twice") << 1 << false;
    QTest::newRow("same font twice") << 2 << false;
    QTest::newRow("bold in a bulleted paragraph twice") << 3 << false;
    QTest::newRow("same properties, other order") << 4 << false;
    QTest::newRow("centred, then right") << 5 << true;
    QTest::newRow("bold, then italic") << 6 << true;
}

void TestDocumentHistory::formatAlreadyThereIsNoChange()
{
    QFETCH(int, kind);
    QFETCH(bool, changes);
    Fixture f;
    f.caret.insertText("first paragraph\nsecond one");
    QTextBlockFormat centred, right;
    centred.setAlignment(Qt::AlignHCenter);
    right.setAlignment(Qt::AlignRight);
    QTextCharFormat bold, italic, font, boldItalic, italicBold;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    font.setFontFamilies({"Courier"});
    boldItalic.setFontWeight(QFont::Bold);
    boldItalic.setFontItalic(true);
    italicBold.setFontItalic(true);
    italicBold.setFontWeight(QFont::Bold);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    const std::function<void()> steps[][2] = {
        {[&] { f.at(3, 3).mergeBlockFormat(centred); }, [&] { f.at(3, 3).mergeBlockFormat(centred); }},
        {[&] { f.at(2, 9).mergeCharFormat(bold); }, [&] { f.at(2, 9).mergeCharFormat(bold); }},
        {[&] { f.at(0, 20).mergeCharFormat(font); }, [&] { f.at(4, 18).mergeCharFormat(font); }},
        {[&] { f.at(3, 3).createList(bullets); f.at(0, 5).mergeCharFormat(bold); },
         [&] { f.at(0, 5).mergeCharFormat(bold); }},
        {[&] { f.at(0, 5).setCharFormat(boldItalic); }, [&] { f.at(0, 5).setCharFormat(italicBold); }},
        {[&] { f.at(3, 3).mergeBlockFormat(centred); }, [&] { f.at(3, 3).mergeBlockFormat(right); }},
        {[&] { f.at(2, 9).mergeCharFormat(bold); }, [&] { f.at(2, 9).mergeCharFormat(italic); }},
    };
    steps[kind][0]();
    const qsizetype entries = f.entries();
    const QString before = DocQueries::fingerprint(f.doc);
    f.outcomes.clear();
    steps[kind][1]();
    QVERIFY(!f.outcomes.isEmpty());
    if (changes) {
        QCOMPARE(f.entries(), entries + 1);
        QVERIFY(DocQueries::fingerprint(f.doc) != before);
    } else {
        QCOMPARE(f.entries(), entries);
        for (const DocumentHistory::Outcome o : std::as_const(f.outcomes))
            QVERIFY(o == DocumentHistory::Outcome::Nothing);
        // What the first step did is still one Undo away.
        QVERIFY(f.history.Undo([&](const UndoEdit &e) { f.apply(e); }));
        QVERIFY(DocQueries::fingerprint(f.doc) != before);
    }
}

// The link format given to a finished word joins the entry of the key that finished it: one
// Undo takes the key and the format back together, one Redo puts both in again. A format
// elsewhere stays an entry of its own.
void TestDocumentHistory::markJoinsTheKeyItFollows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selFrom"); // document positions replaced by the key
    QTest::addColumn<int>("selTo");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("markFrom");
    QTest::addColumn<int>("markTo");
    QTest::addColumn<bool>("joins");
    QTest::newRow("blank after the word") << "see www.x.org" << 13 << 13 << " " << 4 << 13 << true;
    QTest::newRow("Enter after the word") << "a@b.com" << 7 << 7 << "\n" << 0 << 7 << true;
    QTest::newRow("Enter in a later line") << "one\nwww.x" << 9 << 9 << "\n" << 4 << 9 << true;
    QTest::newRow("blank over a selection of lines") << "www.a bc\nde\nf" << 5 << 12 << " " << 0 << 5 << true;
    QTest::newRow("mark after the key") << "x www.a" << 1 << 1 << "y" << 2 << 8 << true;
    QTest::newRow("mark within the key's stretch") << "www.a b" << 0 << 7 << "www.ab c " << 0 << 6 << true;
    QTest::newRow("mark away from the key") << "www.a and more" << 14 << 14 << " " << 0 << 5 << false;
}

void TestDocumentHistory::markJoinsTheKeyItFollows()
{
    QFETCH(QString, text);
    QFETCH(int, selFrom);
    QFETCH(int, selTo);
    QFETCH(QString, key);
    QFETCH(int, markFrom);
    QFETCH(int, markTo);
    QFETCH(bool, joins);
    Fixture f;
    f.caret.insertText(text);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    f.at(0, 0).mergeBlockFormat(centred);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    f.at(0, 2).mergeCharFormat(italic);
    const QString before = DocQueries::fingerprint(f.doc);
    const qsizetype entries = f.entries();

    f.caret.setPosition(selFrom);
    f.caret.setPosition(selTo, QTextCursor::KeepAnchor);
    if (key == "\n")
        f.caret.insertBlock();
    else
        f.caret.insertText(key);
    QCOMPARE(f.entries(), entries + 1);
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    f.history.amend([&] { f.at(markFrom, markTo).mergeCharFormat(link); });
    const QString after = DocQueries::fingerprint(f.doc);
    QCOMPARE(f.entries(), entries + (joins ? 1 : 2));

    const auto apply = [&](const UndoEdit &e) { f.apply(e); };
    for (int round = 0; round < 2; ++round) {
        for (int undo = 0; undo < (joins ? 1 : 2); ++undo)
            QVERIFY(f.history.Undo(apply));
        QCOMPARE(DocQueries::fingerprint(f.doc), before);
        QCOMPARE(f.entries(), entries);
        for (int redo = 0; redo < (joins ? 1 : 2); ++redo)
            QVERIFY(f.history.Redo(apply));
        QCOMPARE(DocQueries::fingerprint(f.doc), after);
    }
}

QTEST_MAIN(TestDocumentHistory)
#include "tst_documenthistory.moc"
