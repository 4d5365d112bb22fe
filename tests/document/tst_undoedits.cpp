#include "core/UndoHistory.h"
#include "document/RichTextBox.h"

#include <QTest>
#include <random>

// The history's edits carried out through the editor's selection, the way the document window
// does it, give the same text and selection as the history's own plain-text reading.
class TestUndoEdits : public QObject {
    Q_OBJECT
private slots:
    void editorAgreesWithHistory_data();
    void editorAgreesWithHistory();
    void typedKeysUndoneAndRedone();
};

namespace {

void carryOut(RichTextBox &box, const UndoEdit &e)
{
    box.HideSelection(e.hideSelection);
    box.setSelStart(e.start);
    box.setSelLength(e.length);
    box.setSelText(e.text);
    box.setSelStart(e.selStart);
    box.setSelLength(e.selLength);
    box.HideSelection(false);
}

// Records every change of the box, as the window's change handler does, from its base entry.
void recordChanges(RichTextBox &box, UndoHistory &h)
{
    QObject::connect(&box, &RichTextBox::Change, &box, [&box, &h] {
        if (h.TrackChanges())
            h.record(box.Text(), box.SelStart());
    });
    h.record(box.Text(), box.SelStart());
}

} // namespace

void TestUndoEdits::editorAgreesWithHistory_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("1") << 1u;
    QTest::newRow("2") << 2u;
    QTest::newRow("3") << 3u;
}

void TestUndoEdits::editorAgreesWithHistory()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n + 1)); };
    const QStringList pieces{"a", "b", "\r\n", "xy", " "};

    RichTextBox box;
    UndoHistory h;
    recordChanges(box, h);

    int carried = 0;
    for (int step = 0; step < 150; ++step) {
        const unsigned op = rng() % 5;
        if (op < 2) {
            const int len = int(box.Text().size());
            box.setSelStart(pick(len));
            box.setSelLength(pick(3));
            QString ins;
            for (int i = pick(2); i > 0; --i)
                ins += pieces[int(rng() % pieces.size())];
            box.setSelText(ins);
            if (rng() % 5 == 0)
                box.setSelStart(pick(int(box.Text().size())));
            continue;
        }
        const QString before = box.Text();
        std::optional<UndoEdit> edit;
        auto apply = [&](const UndoEdit &e) { carryOut(box, e); };
        edit = op < 4 ? h.Undo(before, apply) : h.Redo(before, apply);
        if (!edit)
            continue;
        ++carried;
        QCOMPARE(box.Text(), edit->applyTo(before));
        QCOMPARE(box.SelStart(), edit->selStart);
        QCOMPARE(box.SelLength(), edit->selLength);
    }
    QVERIFY(carried > 20);
}

void TestUndoEdits::typedKeysUndoneAndRedone()
{
    RichTextBox box;
    UndoHistory h;
    recordChanges(box, h);
    QTest::keyClicks(&box, "abc");
    QCOMPARE(box.Text(), QStringLiteral("abc"));
    QCOMPARE(h.UndoStack().size(), 4);

    auto apply = [&](const UndoEdit &e) { carryOut(box, e); };
    for (int i = 2; i >= 0; --i) {
        QVERIFY(h.Undo(box.Text(), apply));
        QCOMPARE(box.Text(), QStringLiteral("abc").left(i));
        QCOMPARE(box.SelStart(), i);
    }
    QVERIFY(!h.Undo(box.Text(), apply));
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(h.Redo(box.Text(), apply));
        QCOMPARE(box.Text(), QStringLiteral("abc").left(i));
        QCOMPARE(box.SelStart(), i);
        QCOMPARE(box.SelLength(), 0);
    }
    QCOMPARE(h.UndoStack().size(), 4);
    QVERIFY(h.RedoStack().isEmpty());
}

QTEST_MAIN(TestUndoEdits)
#include "tst_undoedits.moc"
