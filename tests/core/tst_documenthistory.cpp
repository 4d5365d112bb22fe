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
};

namespace {

struct Fixture {
    QTextDocument doc;
    QTextCursor caret{&doc};
    DocumentHistory history{&doc};
    Fixture()
    {
        doc.setUndoRedoEnabled(false);
        // A document reports its changes once it has a layout, as an editor's always has.
        doc.documentLayout();
        history.recordBase(0);
        QObject::connect(&doc, &QTextDocument::contentsChange, &doc, [this](int p, int r, int a) {
            history.changed(p, r, a, TextPositions::toExternal(&doc, caret.position()));
        });
    }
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

QTEST_MAIN(TestDocumentHistory)
#include "tst_documenthistory.moc"
