#include "app/MDIForm1.h"
#include "core/FileFormat.h"
#include "core/TextFormats.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QFile>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <random>

// One user action, one Undo: every action that changes what the document holds is taken back
// by exactly one Undo, an action that changes nothing leaves no step and no changed marker,
// and the marker tells whether the text differs from its file, Undo and Redo included.
class TestUndoPerAction : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;
    RichTextBox *t = nullptr;

    // What the document holds as its user sees it: the text, and for every paragraph and
    // character the formats that show (a format not set reads as the document's default).
    static QString look(const QTextDocument *d)
    {
        const QFont base = d->defaultFont();
        auto chars = [&](const QTextCharFormat &f) {
            const QStringList families = f.fontFamilies().toStringList();
            return QStringLiteral("{%1 %2 %3 %4 %5 %6 %7 %8 %9 %10}")
                .arg(f.fontWeight())
                .arg(f.fontItalic())
                .arg(f.fontUnderline())
                .arg(f.fontStrikeOut())
                .arg((f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black)).name())
                .arg(f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF())
                .arg(families.isEmpty() ? base.family() : families.first())
                .arg(int(f.verticalAlignment()))
                .arg(TextFormats::charOffset(f))
                .arg(qRound(f.baselineOffset() * 100));
        };
        QString out;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            out += QStringLiteral("\n[%1 %2 %3 %4 %5 %6]")
                       .arg(int(QStyle::visualAlignment(b.textDirection(), f.alignment())))
                       .arg(b.textList() ? int(b.textList()->format().style()) : 0)
                       .arg(f.indent())
                       .arg(qRound(f.leftMargin() * 100))
                       .arg(qRound(f.textIndent() * 100))
                       .arg(chars(b.charFormat()));
            QString run;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QString c = chars(it.fragment().charFormat());
                if (c != run)
                    out += run = c;
                out += it.fragment().text();
            }
        }
        return out;
    }
    QString look() const { return look(t->document()); }
    qsizetype entries() const { return doc->history().UndoStack().size(); }
    void save() { QVERIFY(doc->saveFile(env->path("saved.rtf"), FileFormat::rtf())); }
    void type(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == u'\n')
                QTest::keyClick(t, Qt::Key_Return);
            else
                QTest::keyClicks(t, QString(c));
        }
    }
    void command(const QString &id, const QString &answer = QString())
    {
        if (id.startsWith("font:")) {
            t->setSelFontName(id.mid(5));
        } else if (id.startsWith("size:")) {
            t->setSelFontSize(id.mid(5).toDouble());
        } else if (id.startsWith("colour:")) {
            t->setSelColor(QColor(id.mid(7)));
        } else {
            if (!answer.isNull())
                env->prompts.inputAnswers.push_back(answer);
            if (id.startsWith("Toolbar"))
                frame->runCommand(id);
            else
                doc->trigger(id);
        }
    }
    bool isLink(int pos) const
    {
        QTextCursor c(t->document());
        c.setPosition(pos + 1);
        const QTextCharFormat f = c.charFormat();
        return f.foreground().color() == QColor(0, 0, 255) && f.fontUnderline();
    }

private slots:
    void init()
    {
        setUpEnv();
        doc = startDocument();
        QVERIFY(doc);
        t = doc->Text1;
        t->setFocus();
    }
    void cleanup() { tearDown(); }

    void randomActions_data();
    void randomActions();
    void addressWordAndKeyAreOneStep_data();
    void addressWordAndKeyAreOneStep();
    void bulletsOffIsOneStep();
    void formatAlreadyThereChangesNothing_data();
    void formatAlreadyThereChangesNothing();
    void undoBackToTheFileIsUnchanged_data();
    void undoBackToTheFileIsUnchanged();
};

// Seeded random actions (typing with address words, Enter, deleting, selecting, formatting
// commands often given twice, copy and paste, Undo, Redo, Save) against a model that knows
// only what the document showed after each action: an action that changed it is one step,
// one that did not is none. Each Undo and Redo must show the model's state of that step, the
// changed marker must say whether that state is the one saved, and at the end as many Undos
// as steps give back the empty start, after which Undo does nothing.
void TestUndoPerAction::randomActions_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {11u, 12u, 13u, 14u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestUndoPerAction::randomActions()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n + 1)); };
    const QStringList words{"www.ex.org", "a@b.c", "http:y", "mailto:z", "plain"};
    const QStringList commands{"mnubold", "mnuitalic", "mnuunderline", "Toolbar2.Left", "Toolbar2.Center",
                               "Toolbar2.Right", "Toolbar2.Bullet", "mnuincreaseindent", "mnureduceindent",
                               "font:Times New Roman", "font:Courier", "size:12", "size:16",
                               "colour:#000000", "colour:#0000ff", "mnusuperscript", "mnunoscripting"};
    const QStringList indents{"0", "5", "10"};

    QStringList states{look()};  // the state after each step, the start first
    qsizetype at = 0;            // the state shown now
    qsizetype saved = 0;         // the state the file holds; -1 for none
    const qsizetype base = entries();
    int steps = 0, nothing = 0, undone = 0;
    QString lastCommand;

    for (int step = 0; step < 300; ++step) {
        const QString before = look();
        const unsigned op = rng() % 20;
        QString action;
        if (op < 5) {
            if (rng() % 4 == 0)
                select(t, pick(int(t->Text().size())), pick(3));
            action = QString(QChar(u"ab x\n"[rng() % 5]));
            type(action);
        } else if (op < 7) {
            // An address word (or not) typed key by key, then the key that finishes it.
            const QString word = words[int(rng() % words.size())] + (rng() % 2 ? " " : "\n");
            select(t, t->SelStart(), 0);
            for (const QChar c : word) {
                const QString was = look();
                const QString textWas = t->Text();
                type(QString(c));
                QVERIFY(look() != was);
                states = states.mid(0, at + 1);
                if (saved > at)
                    saved = -1;
                states.append(look());
                ++at;
                ++steps;
                if (entries() != base + at) {
                    // The newest entries and the text, to find the case again.
                    for (const UndoElement &e : doc->history().UndoStack().mid(base + at - 3))
                        qDebug() << e.at << e.removed << e.inserted << e.SelStart << e.TextLen;
                    qDebug() << textWas << "->" << t->Text();
                }
                QVERIFY2(entries() == base + at, qPrintable(QString("step %1, typing %2 of \"%3\"")
                                                                .arg(step)
                                                                .arg(c == u'\n' ? QString("Enter") : QString(c))
                                                                .arg(word.trimmed())));
            }
            continue;
        } else if (op < 9) {
            action = rng() % 2 ? "Backspace" : "Delete";
            if (rng() % 3 == 0)
                select(t, pick(int(t->Text().size())), pick(4));
            QTest::keyClick(t, action == "Backspace" ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (op < 10) {
            action = "select";
            select(t, pick(int(t->Text().size())), pick(8));
        } else if (op < 14) {
            // The same command again now and then: the second time it finds its format there.
            if (lastCommand.isEmpty() || rng() % 3 != 0) {
                select(t, pick(int(t->Text().size())), pick(10));
                lastCommand = commands[int(rng() % commands.size())];
            }
            action = lastCommand;
            const bool prompts = action.startsWith("mnu") && action.endsWith("indent");
            command(action, prompts ? indents[int(rng() % indents.size())] : QString());
        } else if (op < 15) {
            action = "copy and paste";
            const int length = int(t->Text().size());
            if (length < 2)
                continue;
            const int from = pick(length - 1);
            select(t, from, 1 + pick(qMin(6, length - from - 1)));
            if (t->SelText().isEmpty())
                continue;
            t->WmCopy();
            select(t, pick(length), 0);
            t->WmPaste();
        } else if (op < 17 || op == 18) {
            const bool undo = op < 17;
            action = undo ? "Undo" : "Redo";
            const bool possible = undo ? at > 0 : at + 1 < states.size();
            undo ? doc->Undo() : doc->Redo();
            if (possible)
                at += undo ? -1 : 1;
            undone += possible;
            QVERIFY2(look() == states[at], qPrintable(QString("step %1: %2").arg(step).arg(action)));
            QVERIFY2(entries() == base + at, qPrintable(QString("step %1: %2").arg(step).arg(action)));
            QCOMPARE(doc->changedMarker(), at == saved ? Notepad::NotChanged : Notepad::Changed);
            continue;
        } else {
            action = "Save";
            save();
            saved = at;
            QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
            continue;
        }
        const QString now = look();
        if (now == before) {
            ++nothing;
        } else {
            states = states.mid(0, at + 1);
            if (saved > at)
                saved = -1;
            states.append(now);
            ++at;
            ++steps;
        }
        QVERIFY2(entries() == base + at,
                 qPrintable(QString("step %1: %2 %3 a step").arg(step).arg(action, now == before ? "made" : "made no")));
        QVERIFY2(doc->changedMarker() == (at == saved ? Notepad::NotChanged : Notepad::Changed),
                 qPrintable(QString("step %1: %2").arg(step).arg(action)));
    }
    QVERIFY(steps > 150);
    QVERIFY(nothing > 20);
    QVERIFY(undone > 10);

    // As many Undos as steps to the start, each showing its state; then Undo does nothing.
    while (at > 0) {
        doc->Undo();
        --at;
        QCOMPARE(look(), states[at]);
        QCOMPARE(doc->changedMarker(), at == saved ? Notepad::NotChanged : Notepad::Changed);
    }
    QCOMPARE(t->Text(), QString());
    doc->Undo();
    QCOMPARE(look(), states[0]);
    while (at + 1 < states.size()) {
        doc->Redo();
        ++at;
        QCOMPARE(look(), states[at]);
    }
}

// A blank or Enter after an address marks it, and one Undo takes back the key and the mark;
// one Redo puts both back.
void TestUndoPerAction::addressWordAndKeyAreOneStep_data()
{
    QTest::addColumn<QString>("before"); // typed first
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("key");
    QTest::newRow("www and blank") << "" << "www.example.org" << " ";
    QTest::newRow("http and Enter") << "see " << "http:x.org" << "\n";
    QTest::newRow("mail and blank") << "line\n" << "a@b.com" << " ";
    QTest::newRow("mailto and Enter") << "" << "mailto:a" << "\n";
}

void TestUndoPerAction::addressWordAndKeyAreOneStep()
{
    QFETCH(QString, before);
    QFETCH(QString, word);
    QFETCH(QString, key);
    type(before + word);
    const QString typed = look();
    const QString text = t->Text();
    const int start = int(text.size() - word.size());
    const qsizetype steps = entries();
    type(key);
    QVERIFY(isLink(start));
    const QString marked = look();
    QCOMPARE(entries(), steps + 1);
    doc->Undo();
    QCOMPARE(t->Text(), text);
    QCOMPARE(look(), typed);
    QVERIFY(!isLink(start));
    doc->Redo();
    QCOMPARE(look(), marked);
    doc->Undo();
    doc->Undo();
    QCOMPARE(t->Text(), text.left(text.size() - 1));
}

// Turning bullets off is one change: the first Undo brings the bullets back.
void TestUndoPerAction::bulletsOffIsOneStep()
{
    type("one\ntwo");
    select(t, 0, 6);
    command("Toolbar2.Bullet");
    QCOMPARE(t->SelBullet(), std::optional<bool>(true));
    const QString bulleted = look();
    const qsizetype steps = entries();
    command("Toolbar2.Bullet");
    QCOMPARE(t->SelBullet(), std::optional<bool>(false));
    QCOMPARE(entries(), steps + 1);
    doc->Undo();
    QCOMPARE(look(), bulleted);
}

// A format the selection already has, set again after saving: no step, the document stays
// unchanged, and closing it asks nothing.
void TestUndoPerAction::formatAlreadyThereChangesNothing_data()
{
    QTest::addColumn<QString>("first"); // given before saving; empty for none
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("answer"); // to the indent prompt
    QTest::newRow("Center twice") << "Toolbar2.Center" << "Toolbar2.Center" << QString();
    QTest::newRow("Right twice") << "Toolbar2.Right" << "Toolbar2.Right" << QString();
    QTest::newRow("Left on a plain paragraph") << "" << "Toolbar2.Left" << QString();
    QTest::newRow("the font it shows") << "" << "font:Times New Roman" << QString();
    QTest::newRow("the same font twice") << "font:Courier" << "font:Courier" << QString();
    QTest::newRow("the size it shows") << "" << "size:12" << QString();
    QTest::newRow("the same size twice") << "size:16" << "size:16" << QString();
    QTest::newRow("Reduce Indent at 0") << "" << "mnureduceindent" << "5";
    QTest::newRow("Increase Indent by 0") << "" << "mnuincreaseindent" << "0";
    QTest::newRow("black on plain text") << "" << "colour:#000000" << QString();
    QTest::newRow("no scripting on plain text") << "" << "mnunoscripting" << QString();
    QTest::newRow("superscript twice") << "mnusuperscript" << "mnusuperscript" << QString();
}

void TestUndoPerAction::formatAlreadyThereChangesNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, again);
    QFETCH(QString, answer);
    type("Some text\nand a second line");
    select(t, 2, 12);
    if (!first.isEmpty())
        command(first, answer);
    save();
    select(t, 2, 12);
    const QString shown = look();
    const qsizetype steps = entries();
    command(again, answer);
    QCOMPARE(look(), shown);
    QCOMPARE(entries(), steps);
    QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
    const qsizetype asked = env->prompts.asked.size();
    QVERIFY(doc->QueryUnload());
    QCOMPARE(env->prompts.asked.size(), asked);
}

// Undo back to the saved or opened text clears the changed marker; Redo away from it sets it.
void TestUndoPerAction::undoBackToTheFileIsUnchanged_data()
{
    QTest::addColumn<bool>("opened"); // an opened file rather than a saved one
    QTest::newRow("saved") << false;
    QTest::newRow("opened") << true;
}

void TestUndoPerAction::undoBackToTheFileIsUnchanged()
{
    QFETCH(bool, opened);
    if (opened) {
        const QString path = env->path("opened.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("file text");
        f.close();
        doc = frame->NewDocument(path);
        QVERIFY(doc);
        t = doc->Text1;
        t->setSelStart(4);
    } else {
        type("abc");
        save();
    }
    QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
    type("de");
    command("Toolbar2.Center");
    QCOMPARE(doc->changedMarker(), Notepad::Changed);
    doc->Undo();
    doc->Undo();
    QCOMPARE(doc->changedMarker(), Notepad::Changed);
    doc->Undo();
    QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
    const qsizetype asked = env->prompts.asked.size();
    QVERIFY(doc->QueryUnload());
    QCOMPARE(env->prompts.asked.size(), asked);
    doc->Redo();
    QCOMPARE(doc->changedMarker(), Notepad::Changed);
    doc->Undo();
    QCOMPARE(doc->changedMarker(), Notepad::NotChanged);
    // Undone past the file's text, then changed: that text is no step any more.
    if (!opened) {
        doc->Undo();
        QCOMPARE(doc->changedMarker(), Notepad::Changed);
        type("x");
        doc->Undo();
        QCOMPARE(doc->changedMarker(), Notepad::Changed);
        doc->Redo();
        QCOMPARE(doc->changedMarker(), Notepad::Changed);
    }
}

QTEST_MAIN(TestUndoPerAction)
#include "tst_undoperaction.moc"
