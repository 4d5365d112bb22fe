#include "core/UndoHistory.h"
#include "support/HistoryModel.h"

#include <QTest>
#include <random>

namespace {

// The editor as far as the history sees it: plain text and a selection.
struct Editor {
    QString text;
    int selStart = 0;
    int selLength = 0;
    void apply(const UndoEdit &e)
    {
        text = e.applyTo(text);
        selStart = e.selStart;
        selLength = e.selLength;
    }
};

} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void undoRedoOneChange_data();
    void undoRedoOneChange();
    void change_data();
    void change();
    void typingThreeCharacters();
    void newChangeEmptiesRedo();
    void undoAtBaseAndRedoWhenEmpty();
    void nothingRecordedWhileApplying();
    void snapshotsRebuildExactly();
    void memoryPerChangeIndependentOfLength();
    void savedEntryFollowsUndoAndRedo_data();
    void savedEntryFollowsUndoAndRedo();
};

void TestUndoHistory::undoRedoOneChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<int>("undoSelStart");
    QTest::addColumn<int>("undoSelLength");
    QTest::addColumn<QString>("redone");
    QTest::addColumn<int>("redoSelStart");
    QTest::addColumn<int>("redoSelLength");

    QTest::newRow("insert one at end") << "ab" << "abc" << 3 << "ab" << 2 << 0 << "abc" << 3 << 0;
    QTest::newRow("insert one inside") << "ac" << "abc" << 2 << "ac" << 1 << 0 << "abc" << 2 << 0;
    QTest::newRow("paste several") << "ad" << "abcd" << 3 << "ad" << 1 << 0 << "abcd" << 1 << 2;
    QTest::newRow("delete selected word")
        << "one hello two" << "one  two" << 4 << "one hello two" << 4 << 5 << "one  two" << 4 << 0;
    QTest::newRow("backspace one") << "abc" << "ac" << 1 << "abc" << 2 << 0 << "ac" << 1 << 0;
    QTest::newRow("delete first") << "abc" << "bc" << 0 << "abc" << 1 << 0 << "bc" << 0 << 0;
    QTest::newRow("remove line break")
        << "ab\r\ncd" << "abcd" << 2 << "ab\r\ncd" << 4 << 0 << "abcd" << 2 << 0;
    QTest::newRow("enter") << "abcd" << "ab\r\ncd" << 4 << "abcd" << 2 << 0 << "ab\r\ncd" << 4 << 0;
    QTest::newRow("remove two lines")
        << "a\r\nb\r\nc" << "ac" << 1 << "a\r\nb\r\nc" << 1 << 5 << "ac" << 1 << 0;
    QTest::newRow("formatting change") << "abc" << "abc" << 0 << "abc" << 0 << 0 << "abc" << 0 << 0;
    // Changes the arithmetic does not fit: the stretch comes back as it was, the restored part
    // selected (one character: the caret after it).
    QTest::newRow("type over one selected")
        << "abc" << "axc" << 2 << "abc" << 2 << 0 << "axc" << 2 << 0;
    QTest::newRow("same length replaced") << "abc" << "xyz" << 3 << "abc" << 0 << 3 << "xyz" << 0 << 3;
    QTest::newRow("replace by longer")
        << "one two three" << "one 12345 three" << 9 << "one two three" << 4 << 3
        << "one 12345 three" << 4 << 5;
    QTest::newRow("replace by shorter")
        << "one two three" << "one X three" << 5 << "one two three" << 4 << 3 << "one X three" << 5 << 0;
    QTest::newRow("word replaced by typing")
        << "hello world" << "hello x" << 7 << "hello world" << 6 << 5 << "hello x" << 7 << 0;
    QTest::newRow("paste over a selection")
        << "one two three" << "one PASTEDthree" << 10 << "one two three" << 4 << 4
        << "one PASTEDthree" << 4 << 6;
    QTest::newRow("whole text replaced, caret at 0")
        << "Hello" << "48656C6C6F" << 0 << "Hello" << 0 << 5 << "48656C6C6F" << 0 << 10;
    // A load leaves the caret at 0, before the text it inserted: the caret is clamped.
    QTest::newRow("whole text load")
        << "" << "hello\r\nworld" << 0 << "" << 0 << 0 << "hello\r\nworld" << 0 << 12;
    QTest::newRow("one character, caret before it")
        << "" << "a" << 0 << "" << 0 << 0 << "a" << 1 << 0;
    QTest::newRow("delete to the end")
        << "abcdef" << "abc" << 3 << "abcdef" << 3 << 3 << "abc" << 3 << 0;
}

void TestUndoHistory::undoRedoOneChange()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, caret);
    QFETCH(QString, undone);
    QFETCH(int, undoSelStart);
    QFETCH(int, undoSelLength);
    QFETCH(QString, redone);
    QFETCH(int, redoSelStart);
    QFETCH(int, redoSelLength);

    UndoHistory h;
    QVERIFY(h.record(before, 0));
    QVERIFY(h.record(after, caret));
    QCOMPARE(h.UndoStack().size(), 2);

    Editor ed{after, caret, 0};
    const auto u = h.Undo(ed.text, [&](const UndoEdit &e) {
        QVERIFY(!h.TrackChanges());
        ed.apply(e);
    });
    QVERIFY(u);
    QVERIFY(h.TrackChanges());
    QCOMPARE(ed.text, undone);
    QCOMPARE(ed.selStart, undoSelStart);
    QCOMPARE(ed.selLength, undoSelLength);
    QCOMPARE(h.UndoStack().size(), 1);
    QCOMPARE(h.RedoStack().size(), 1);
    QCOMPARE(h.redoText(0), after);

    QVERIFY(h.Redo(ed.text, [&](const UndoEdit &e) { ed.apply(e); }));
    QCOMPARE(ed.text, redone);
    QCOMPARE(ed.selStart, redoSelStart);
    QCOMPARE(ed.selLength, redoSelLength);
    QCOMPARE(h.UndoStack().size(), 2);
    QCOMPARE(h.RedoStack().size(), 0);
    QCOMPARE(h.undoText(1), after);
    QCOMPARE(h.undoText(0), before);
}

void TestUndoHistory::change_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("expected");

    QTest::newRow("b longer") << "abc" << "abcde" << 6 << "de";
    QTest::newRow("a longer") << "abcde" << "ae" << 5 << "bcd";
    QTest::newRow("same length") << "abc" << "xyz" << 2 << "";
    QTest::newRow("start before the text") << "" << "abc" << 1 << "abc";
    QTest::newRow("start past the text") << "a" << "abc" << 9 << "";
}

void TestUndoHistory::change()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, start);
    QFETCH(QString, expected);
    QCOMPARE(UndoHistory::Change(a, b, start), expected);
}

void TestUndoHistory::typingThreeCharacters()
{
    UndoHistory h;
    h.record(QString(), 0);
    Editor ed;
    for (const QString &t : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}) {
        ed.text = t;
        ed.selStart = int(t.size());
        h.record(ed.text, ed.selStart);
    }
    QCOMPARE(h.UndoStack().size(), 4);

    const QStringList undone{"ab", "a", ""};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(h.Undo(ed.text, [&](const UndoEdit &e) { ed.apply(e); }));
        QCOMPARE(ed.text, undone[i]);
        QCOMPARE(ed.selStart, 2 - i);
        QCOMPARE(ed.selLength, 0);
    }
    QVERIFY(!h.Undo(ed.text));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(h.Redo(ed.text, [&](const UndoEdit &e) { ed.apply(e); }));
        QCOMPARE(ed.text, QStringLiteral("abc").left(i + 1));
        QCOMPARE(ed.selStart, i + 1);
        QCOMPARE(ed.selLength, 0);
    }
    QVERIFY(!h.Redo(ed.text));
}

void TestUndoHistory::newChangeEmptiesRedo()
{
    UndoHistory h;
    h.record(QString(), 0);
    h.record("a", 1);
    h.record("ab", 2);
    QVERIFY(h.Undo("ab"));
    QVERIFY(h.Undo("a"));
    QCOMPARE(h.RedoStack().size(), 2);
    QVERIFY(h.record("x", 1));
    QCOMPARE(h.RedoStack().size(), 0);
    QCOMPARE(h.UndoStack().size(), 2);
    QVERIFY(!h.Redo("x"));
    QCOMPARE(h.undoText(1), QStringLiteral("x"));
}

void TestUndoHistory::undoAtBaseAndRedoWhenEmpty()
{
    UndoHistory h;
    QVERIFY(!h.Undo(QString()));
    h.record("base", 0);
    bool called = false;
    QVERIFY(!h.Undo("base", [&](const UndoEdit &) { called = true; }));
    QVERIFY(!h.Redo("base", [&](const UndoEdit &) { called = true; }));
    QVERIFY(!called);
    QCOMPARE(h.UndoStack().size(), 1);
    QVERIFY(h.TrackChanges());
}

void TestUndoHistory::nothingRecordedWhileApplying()
{
    UndoHistory h;
    h.record(QString(), 0);
    h.record("a", 1);
    h.record("ab", 2);
    Editor ed{"ab", 2, 0};
    h.Undo(ed.text, [&](const UndoEdit &e) {
        ed.apply(e);
        // The editor's change event fires here: neither recorded nor able to start another edit.
        QVERIFY(!h.record(ed.text, ed.selStart));
        QVERIFY(!h.Undo(ed.text));
        QVERIFY(!h.Redo(ed.text));
    });
    QCOMPARE(ed.text, QStringLiteral("a"));
    QCOMPARE(h.UndoStack().size(), 2);
    QCOMPARE(h.RedoStack().size(), 1);
    h.setTrackChanges(false);
    QVERIFY(!h.Undo(ed.text));
    QVERIFY(!h.record("zz", 2));
    h.setTrackChanges(true);
    QCOMPARE(h.UndoStack().size(), 2);
}

// Random edits, undos and redos: every step gives exactly the text of the entry it goes to, and
// wherever the described arithmetic gives that text too, the same caret and selection.
void TestUndoHistory::snapshotsRebuildExactly()
{
    std::mt19937 rng(4711);
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n + 1)); };
    const QStringList pieces{"a", "b", "\r\n", "x", "yz", " "};

    UndoHistory h;
    QList<HistoryModel::Entry> chain{{QString(), 0}}; // recorded entries, base first
    qsizetype top = 0;                                // index of the newest undo entry in `chain`
    Editor ed;
    h.record(ed.text, 0);
    int fitted = 0, putBack = 0;
    for (int step = 0; step < 600; ++step) {
        const unsigned op = rng() % 6;
        if (op < 3) {
            // Edits the editor could make: never splitting a CR LF pair.
            const int at = UndoEdit::snap(ed.text, pick(int(ed.text.size())));
            const int end = UndoEdit::snap(ed.text, at + pick(qMin(4, int(ed.text.size()) - at)));
            QString ins;
            for (int i = pick(3); i > 0; --i)
                ins += pieces[int(rng() % pieces.size())];
            ed.text = ed.text.left(at) + ins + ed.text.mid(end);
            ed.selStart = at + int(ins.size());
            ed.selLength = 0;
            // Now and then a change that leaves the caret elsewhere, as a load or a replace does.
            if (rng() % 4 == 0)
                ed.selStart = UndoEdit::snap(ed.text, pick(int(ed.text.size())));
            QVERIFY(h.record(ed.text, ed.selStart));
            chain = chain.mid(0, top + 1);
            chain.append({ed.text, ed.selStart});
            top = chain.size() - 1;
            continue;
        }
        const bool undo = op < 5;
        HistoryModel::Editor model{ed.text, ed.selStart, ed.selLength};
        if (undo && top > 0)
            HistoryModel::undo(model, chain[top - 1], chain[top]);
        else if (!undo && top + 1 < chain.size())
            HistoryModel::redo(model, chain[top + 1]);
        else {
            QVERIFY(!(undo ? h.Undo(ed.text) : h.Redo(ed.text)));
            continue;
        }
        const auto apply = [&](const UndoEdit &e) { ed.apply(e); };
        QVERIFY(undo ? h.Undo(ed.text, apply) : h.Redo(ed.text, apply));
        top += undo ? -1 : 1;
        QCOMPARE(ed.text, chain[top].text);
        if (model.text == chain[top].text) {
            ++fitted;
            QCOMPARE(ed.selStart, model.selStart);
            QCOMPARE(ed.selLength, model.selLength);
        } else {
            ++putBack;
        }
        QCOMPARE(h.UndoStack().size(), top + 1);
        QCOMPARE(h.RedoStack().size(), chain.size() - top - 1);
        // The selection handed back is one the editor takes as it is.
        QCOMPARE(UndoEdit::snap(ed.text, ed.selStart), ed.selStart);
        QCOMPARE(UndoEdit::snap(ed.text, ed.selStart + ed.selLength), ed.selStart + ed.selLength);
        for (qsizetype i = 0; i <= top; ++i) {
            QCOMPARE(h.undoText(i), chain[i].text);
            QCOMPARE(h.UndoStack()[i].TextLen, int(chain[i].text.size()));
        }
        for (qsizetype i = 0; i < h.RedoStack().size(); ++i)
            QCOMPARE(h.redoText(i), chain[chain.size() - 1 - i].text);
    }
    // Both kinds of step were met.
    QVERIFY(fitted > 50);
    QVERIFY(putBack > 20);
}

void TestUndoHistory::memoryPerChangeIndependentOfLength()
{
    auto growth = [](qsizetype length) {
        QString text(length, u'x');
        UndoHistory h;
        h.record(text, 0);
        const qsizetype base = h.bytesHeld();
        for (int i = 0; i < 100; ++i) {
            // A fresh string each time, as the editor hands over.
            text = text.left(i) + u'k' + text.mid(i);
            text.squeeze();
            h.record(text, i + 1);
        }
        return h.bytesHeld() - base;
    };
    const qsizetype small = growth(1000);
    const qsizetype large = growth(200000);
    // The one whole text kept grows by the 100 characters in both cases.
    QVERIFY(large - small < 1024);
    QVERIFY(small < 100 * 256);
}

// Which entry holds the file's text, as Undo and Redo move: a script of steps, each followed by
// whether the text is the file's. "t" types a character, "s" saves, "u" undoes, "r" redoes,
// "0" starts again from a new base (a file read in), "j" puts a joined entry in place of the
// newest.
void TestUndoHistory::savedEntryFollowsUndoAndRedo_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("atSaved"); // one letter per step: y or n
    QTest::newRow("back to the save") << "tstuur" << "nynyny";
    QTest::newRow("undo to the save before it") << "sttuuurr" << "ynnnyynn";
    QTest::newRow("redo list dropped") << "tsutuu" << "nynnnn";
    QTest::newRow("change after undoing past it") << "tstuutr" << "nynynnn";
    QTest::newRow("new start forgets it") << "ts0ut" << "nynnn";
    QTest::newRow("joined entry is other text") << "tsjuur" << "nynnnn";
    QTest::newRow("saved again") << "tstsuur" << "nynynnn";
}

void TestUndoHistory::savedEntryFollowsUndoAndRedo()
{
    QFETCH(QString, script);
    QFETCH(QString, atSaved);
    UndoHistory h;
    Editor ed;
    h.record(UndoElement());
    h.markSaved();
    const auto apply = [&](const UndoEdit &e) { ed.apply(e); };
    for (qsizetype i = 0; i < script.size(); ++i) {
        switch (script[i].toLatin1()) {
        case 't': {
            UndoElement e;
            e.at = int(ed.text.size());
            e.inserted = QString(QChar(char16_t(u'a' + i)));
            ed.text += e.inserted;
            e.SelStart = e.TextLen = int(ed.text.size());
            h.record(e);
            break;
        }
        case 's': h.markSaved(); break;
        case 'u': h.Undo(ed.text, apply); break;
        case 'r': h.Redo(ed.text, apply); break;
        case '0': h.reset(int(ed.text.size()), 0); break;
        case 'j': {
            UndoElement e = h.UndoStack().last();
            e.removed.prepend(ed.text.left(e.at));
            e.inserted.prepend(ed.text.left(e.at));
            e.at = 0;
            QVERIFY(h.replaceNewest(e));
            break;
        }
        }
        QVERIFY2(h.atSaved() == (atSaved[i] == u'y'), qPrintable(QString("step %1 (%2)").arg(i).arg(script[i])));
    }
}

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
