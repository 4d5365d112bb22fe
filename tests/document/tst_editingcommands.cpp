#include "app/MDIForm1.h"
#include "core/TextFormats.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/ObjectInsert.h"
#include "document/RichTextBox.h"
#include "support/DocQueries.h"
#include "support/FakeSoundPlayer.h"
#include "platform/Services.h"
#include "platform/TypingSound.h"
#include "support/FrameFixture.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <functional>

// The document window's editing and formatting commands and its undo history, on real windows.
class TestEditingCommands : public QObject, public FrameFixture {
    Q_OBJECT

    FakeSoundPlayer sound;
    // The images of a document with their object file names, in text order.
    static QList<QPair<QTextImageFormat, QImage>> images(QTextDocument *doc)
    {
        QList<QPair<QTextImageFormat, QImage>> out;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                    const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
                    out.append({f, v.typeId() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray())
                                                                      : v.value<QImage>()});
                }
        return out;
    }

private slots:
    void init()
    {
        setUpEnv();
        sound.played.clear();
        Services::setSound(&sound);
    }
    void cleanup()
    {
        tearDown();
        Services::setSound(nullptr);
        TypingSound::setValue(QString());
    }

    // ---- commands on a small document -------------------------------------------------------

    void textCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("afterStart");   // -1: not checked
        QTest::addColumn<int>("afterLength");
        QTest::newRow("delete a selection") << "mnudelete" << "hello world" << 0 << 6 << "world" << 0 << 0;
        QTest::newRow("delete with no selection") << "mnudelete" << "hello" << 2 << 0 << "hello" << 2 << 0;
        QTest::newRow("select all") << "mnuselectall" << "ab\r\ncd" << 1 << 0 << "ab\r\ncd" << 0 << 6;
        QTest::newRow("select all on empty") << "mnuselectall" << "" << 0 << 0 << "" << 0 << 0;
        QTest::newRow("lower case") << "mnulowercase" << "ABC Mixed wOrDs!" << 0 << 16 << "abc mixed words!" << -1 << -1;
        QTest::newRow("lower case, no selection") << "mnulowercase" << "ABC" << 1 << 0 << "ABC" << 1 << 0;
        QTest::newRow("upper case of a part") << "mnuupercase" << "abc déf" << 4 << 3 << "abc DÉF" << -1 << -1;
        QTest::newRow("cut") << "mnucut" << "hello world" << 5 << 6 << "hello" << 5 << 0;
        QTest::newRow("copy keeps the text") << "mnucopy" << "hello world" << 5 << 6 << "hello world" << 5 << 6;
        QTest::newRow("read document does nothing") << "mnureaddoc" << "abc" << 1 << 1 << "abc" << 1 << 1;
    }
    void textCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, after);
        QFETCH(int, afterStart);
        QFETCH(int, afterLength);
        RichTextBox *t = startDocument()->Text1;
        t->setText(text);
        select(t, selStart, selLength);
        frame->activeDocument()->trigger(command);
        QCOMPARE(t->Text(), after);
        if (afterStart >= 0) {
            QCOMPARE(t->SelStart(), afterStart);
            QCOMPARE(t->SelLength(), afterLength);
        }
    }

    void cutAndCopyFillTheClipboardAndPasteInserts()
    {
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText("one two");
        select(t, 3, 4);
        doc->trigger("mnucut");
        QCOMPARE(QApplication::clipboard()->text(), QString(" two"));
        select(t, 0, 0);
        doc->trigger("mnupaste");
        QCOMPARE(t->Text(), QString(" twoone"));
        select(t, 0, 4);
        doc->trigger("mnucopy");
        select(t, 7, 0);
        frame->Toolbar1_ButtonClick("Paste");
        QCOMPARE(t->Text(), QString(" twoone two"));
    }

    // Bold across two documents: copied in one, pasted in the other, still bold.
    void formattedSelectionSurvivesCopyAndPasteBetweenDocuments()
    {
        Notepad *a = startDocument();
        a->Text1->setText("plain bold italic");
        select(a->Text1, 6, 4);
        a->Text1->setSelBold(true);
        select(a->Text1, 11, 6);
        a->Text1->setSelItalic(true);
        select(a->Text1, 6, 11);
        a->trigger("mnucopy");
        Notepad *b = frame->NewDocument({});
        b->Text1->setText("x");
        select(b->Text1, 1, 0);
        b->trigger("mnupaste");
        QCOMPARE(b->Text1->Text(), QString("xbold italic"));
        select(b->Text1, 1, 4);
        QCOMPARE(b->Text1->SelBold(), std::optional<bool>(true));
        QCOMPARE(b->Text1->SelItalic(), std::optional<bool>(false));
        select(b->Text1, 6, 6);
        QCOMPARE(b->Text1->SelItalic(), std::optional<bool>(true));
        QCOMPARE(b->Text1->SelBold(), std::optional<bool>(false));
        select(b->Text1, 0, 1);
        QCOMPARE(b->Text1->SelBold(), std::optional<bool>(false));
    }

    // Words copied from within one paragraph paste in at the caret: the paragraph they land in
    // keeps its format and no paragraph is added; the words keep their own character format.
    void wordsFromWithinAParagraphPasteInline_data()
    {
        QTest::addColumn<QString>("source"); // format of the paragraph copied from
        QTest::addColumn<QString>("target"); // format of the paragraph pasted into
        QTest::newRow("bulleted into plain") << "bullet" << "";
        QTest::newRow("centred into plain") << "centre" << "";
        QTest::newRow("indented into plain") << "indent" << "";
        QTest::newRow("plain into bulleted") << "" << "bullet";
        QTest::newRow("bulleted into right-aligned") << "bullet" << "right";
        QTest::newRow("bulleted into itself") << "bullet" << "same";
    }
    void wordsFromWithinAParagraphPasteInline()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText("item one two\r\nplain target");
        auto format = [t](const QString &kind) {
            if (kind == "bullet")
                t->setSelBullet(true);
            else if (kind == "centre")
                t->setSelAlignment(RichTextBox::AlignCenter);
            else if (kind == "right")
                t->setSelAlignment(RichTextBox::AlignRight);
            else if (kind == "indent")
                t->setSelIndent(30);
        };
        select(t, 0, 0);
        format(source);
        select(t, 14, 0);
        format(target == "same" ? QString() : target);
        select(t, 5, 3);
        t->setSelBold(true);
        doc->trigger("mnucopy");
        const int at = target == "same" ? 12 : 20;
        const QTextBlock into = t->document()->findBlock(TextPositions::toDocument(t->document(), at));
        const QTextBlockFormat intoFormat = into.blockFormat();
        const bool intoList = into.textList() != nullptr;
        const QString before = t->Text();
        const qsizetype steps = doc->history().UndoStack().size();
        select(t, at, 0);
        doc->trigger("mnupaste");
        QCOMPARE(t->Text(), before.left(at) + "one" + before.mid(at));
        QCOMPARE(t->document()->blockCount(), 2);
        const QTextBlock landed = t->document()->findBlock(TextPositions::toDocument(t->document(), at));
        QCOMPARE(landed.blockFormat(), intoFormat);
        QCOMPARE(landed.textList() != nullptr, intoList);
        QCOMPARE(t->SelStart(), at + 3);
        select(t, at, 3);
        QCOMPARE(t->SelBold(), std::optional<bool>(true));
        QCOMPARE(doc->history().UndoStack().size(), steps + 1);
        doc->Undo();
        QCOMPARE(t->Text(), before);
    }

    // Menu item, key and toolbar button toggle what the selection is, every time they are
    // used; the menu's mark and the toolbar button show the selection's state.
    void formatTogglesFollowTheSelection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("bold") << "mnubold" << "Bold" << int(Qt::Key_B);
        QTest::newRow("italic") << "mnuitalic" << "Italic" << int(Qt::Key_I);
        QTest::newRow("underline") << "mnuunderline" << "Underline" << int(Qt::Key_U);
    }
    void formatTogglesFollowTheSelection()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(int, key);
        Notepad *doc = startDocument();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        RichTextBox *t = doc->Text1;
        t->setFocus();
        auto state = [&] {
            return item == "mnubold" ? t->SelBold() : item == "mnuitalic" ? t->SelItalic() : t->SelUnderline();
        };
        // The menu's mark and the toolbar button, once pending updates have run.
        auto shown = [&] {
            QApplication::processEvents();
            return QList<bool>{doc->action(item)->isChecked(), frame->toolButton(2, button)->isChecked()};
        };
        const QList<bool> on{true, true}, off{false, false};
        const std::function<void()> ways[] = {
            [&] { doc->trigger(item); },
            [&] { QTest::keyClick(t, Qt::Key(key), Qt::ControlModifier); },
            [&] { frame->toolButton(2, button)->trigger(); },
        };
        t->setText("some words here");
        select(t, 0, 4);
        for (const auto &use : ways) {
            use();
            QCOMPARE(state(), std::optional<bool>(true));
            QCOMPARE(shown(), on);
            use();
            QCOMPARE(state(), std::optional<bool>(false));
            QCOMPARE(shown(), off);
        }
        // Formatting one selection does not spoil the next one.
        for (const auto &use : ways) {
            select(t, 0, 4);
            use();
            select(t, 5, 5);
            QCOMPARE(shown(), off);
            use();
            QCOMPARE(state(), std::optional<bool>(true));
            QCOMPARE(shown(), on);
            select(t, 0, 15);
            use();
            use();
            QCOMPARE(state(), std::optional<bool>(false));
        }
        // A mark out of step does not decide; the selection does.
        select(t, 5, 5);
        doc->action(item)->setChecked(true);
        doc->trigger(item);
        QCOMPARE(state(), std::optional<bool>(true));
        doc->action(item)->setChecked(false);
        doc->trigger(item);
        QCOMPARE(state(), std::optional<bool>(false));
        // A mixed selection is formatted throughout.
        select(t, 0, 4);
        doc->trigger(item);
        select(t, 0, 10);
        QCOMPARE(shown(), off);
        QTest::keyClick(t, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(state(), std::optional<bool>(true));
        QCOMPARE(shown(), on);
        // Moving into formatted text marks both; moving out clears them.
        select(t, 2, 0);
        QCOMPARE(shown(), on);
        select(t, 13, 0);
        QCOMPARE(shown(), off);
    }

    // Case change rewrites the characters and keeps each one's format, also when the selection
    // starts a paragraph and when a character changes length ("ß" becomes "SS").
    void changeCaseKeepsEachCharactersFormat_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("upper") << "mnuupercase" << "Alpha Beta Gamma\r\nStraße" << "ALPHA BETA GAMMA\r\nSTRASSE";
        QTest::newRow("lower") << "mnulowercase" << "ALPHA BETA GAMMA\r\nSTRASSE" << "alpha beta gamma\r\nstrasse";
    }
    void changeCaseKeepsEachCharactersFormat()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, after);
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText(text + " end");
        select(t, 0, 10);
        t->setSelBold(true);
        select(t, 11, 5);
        t->setSelItalic(true);
        select(t, 18, text.size() - 18);
        t->setSelUnderline(true);
        const qsizetype before = doc->history().UndoStack().size();
        select(t, 0, text.size());
        doc->trigger(item);
        QCOMPARE(t->Text(), after + " end");
        const QTextDocument &d = *t->document();
        const auto word = [&](int from, int length) { return after.mid(from, length); };
        QVERIFY(DocQueries::formatOf(d, word(0, 10)).fontWeight() >= QFont::Bold);
        QVERIFY(!DocQueries::formatOf(d, word(0, 10)).fontItalic());
        QVERIFY(DocQueries::formatOf(d, word(11, 5)).fontItalic());
        QVERIFY(DocQueries::formatOf(d, word(11, 5)).fontWeight() < QFont::Bold);
        QVERIFY(DocQueries::formatOf(d, word(18, after.size() - 18)).fontUnderline());
        QVERIFY(!DocQueries::formatOf(d, " end").fontUnderline());
        // One change in the history; the caret ends after the converted text, as SelText leaves it.
        QCOMPARE(doc->history().UndoStack().size(), before + 1);
        QCOMPARE(t->SelStart(), after.size());
        QCOMPARE(t->SelLength(), 0);
    }

    void scripting_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("offset");
        QTest::newRow("superscript") << "mnusuperscript" << 55;
        QTest::newRow("subscript") << "mnusubscript" << -55;
        QTest::newRow("none") << "mnunoscripting" << 0;
    }
    void scripting()
    {
        QFETCH(QString, item);
        QFETCH(int, offset);
        Notepad *doc = startDocument();
        doc->Text1->setText("x2 H2O");
        select(doc->Text1, 1, 1);
        doc->Text1->setSelCharOffset(30);
        doc->trigger(item);
        QCOMPARE(doc->Text1->SelCharOffset(), std::optional<int>(offset));
        select(doc->Text1, 0, 1);
        QCOMPARE(doc->Text1->SelCharOffset(), std::optional<int>(0));
    }

    void indentPrompts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<double>("expected");
        QTest::newRow("increase by 10") << "mnuincreaseindent" << std::optional<QString>("10") << 15.0;
        QTest::newRow("reduce by 3") << "mnureduceindent" << std::optional<QString>("3") << 2.0;
        QTest::newRow("not a number") << "mnuincreaseindent" << std::optional<QString>("ten") << 5.0;
        QTest::newRow("empty answer") << "mnuincreaseindent" << std::optional<QString>("") << 5.0;
        QTest::newRow("cancel") << "mnureduceindent" << std::optional<QString>() << 5.0;
        QTest::newRow("nan") << "mnuincreaseindent" << std::optional<QString>("nan") << 5.0;
        QTest::newRow("infinity") << "mnuincreaseindent" << std::optional<QString>("inf") << 5.0;
        QTest::newRow("too large") << "mnuincreaseindent" << std::optional<QString>("1e300") << 5.0;
        QTest::newRow("reduce below the margin") << "mnureduceindent" << std::optional<QString>("9") << 0.0;
    }
    void indentPrompts()
    {
        QFETCH(QString, item);
        QFETCH(std::optional<QString>, answer);
        QFETCH(double, expected);
        Notepad *doc = startDocument();
        doc->Text1->setText("first\r\nsecond");
        select(doc->Text1, 8, 0);
        doc->Text1->setSelIndent(5);
        env->prompts.inputAnswers.push_back(answer);
        doc->trigger(item);
        QCOMPARE(doc->Text1->SelIndent(), std::optional<double>(expected));
        const bool increase = item == "mnuincreaseindent";
        QCOMPARE(env->prompts.asked.size(), 1);
        QCOMPARE(env->prompts.asked[0].kind, QString("input"));
        QCOMPARE(env->prompts.asked[0].text,
                 increase ? QString("Points to add to indent") : QString("Points to reduce to indent"));
        QCOMPARE(env->prompts.asked[0].title, increase ? QString("Increase Indent") : QString("Reduce Indent"));
        // The other paragraph is untouched.
        select(doc->Text1, 0, 0);
        QCOMPARE(doc->Text1->SelIndent(), std::optional<double>(0));
    }

    void pathAndFile()
    {
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText("[]");
        select(t, 1, 0);
        doc->trigger("mnupathandfile");
        QCOMPARE(t->Text(), QString("[]"));
        const QString path = env->path("letters/home.rtf");
        doc->setPath(path);
        select(t, 1, 0);
        doc->trigger("mnupathandfile");
        QCOMPARE(t->Text(), "[" + path + "]");
        select(t, 1, path.size());
        doc->trigger("mnupathandfile");
        QCOMPARE(t->Text(), "[" + path + "]");
    }

    void wordWrapToggles()
    {
        Notepad *doc = startDocument();
        QVERIFY(doc->action("mnuwordwrap")->isChecked());
        doc->trigger("mnuwordwrap");
        QVERIFY(!doc->action("mnuwordwrap")->isChecked());
        QCOMPARE(doc->Text1->lineWrapMode(), QTextEdit::NoWrap);
        doc->trigger("mnuwordwrap");
        QVERIFY(doc->action("mnuwordwrap")->isChecked());
        QCOMPARE(doc->Text1->lineWrapMode(), QTextEdit::WidgetWidth);
    }

    // Whatever closes the dialog, the kept values go to the selection.
    void fontDialogAppliesKeptValues()
    {
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText("alpha beta");
        select(t, 0, 5);
        QFont chosen("DejaVu Sans");
        chosen.setPointSizeF(20);
        chosen.setBold(true);
        chosen.setStrikeOut(true);
        env->prompts.fontAnswers.push_back(chosen);
        env->prompts.fontColourAnswers.push_back(QColor(200, 0, 0));
        doc->trigger("mnufont");
        QCOMPARE(frame->CM1().Flags, 259);
        QCOMPARE(t->SelColor(), std::optional<QColor>(QColor(200, 0, 0)));
        QCOMPARE(t->SelFontSize(), std::optional<double>(20));
        QCOMPARE(t->SelBold(), std::optional<bool>(true));
        QCOMPARE(t->SelStrikeThru(), std::optional<bool>(true));
        QCOMPARE(t->SelItalic(), std::optional<bool>(false));
        QCOMPARE(t->SelFontName(), std::optional<QString>(frame->CM1().FontName));
        select(t, 6, 4);
        env->prompts.fontAnswers.push_back(std::nullopt);
        doc->trigger("mnufont");
        QCOMPARE(t->SelFontSize(), std::optional<double>(20));
        QCOMPARE(t->SelBold(), std::optional<bool>(true));
        QCOMPARE(t->SelColor(), std::optional<QColor>(QColor(200, 0, 0)));
        QCOMPARE(env->prompts.asked.size(), 2);
        QCOMPARE(env->prompts.asked[1].kind, QString("font"));
    }

    void rightButtonOpensTheEditMenu_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << int(Qt::RightButton) << true;
        QTest::newRow("left") << int(Qt::LeftButton) << false;
    }
    void rightButtonOpensTheEditMenu()
    {
        QFETCH(int, button);
        QFETCH(bool, opens);
        Notepad *doc = startDocument();
        QMenu *edit = doc->menus().menus.value("mnuedit");
        QTest::mousePress(doc->Text1->viewport(), Qt::MouseButton(button), {}, QPoint(20, 10));
        QCOMPARE(edit->isVisible(), opens);
        if (opens) {
            // The same entries and states as the menu bar.
            QVERIFY(edit->actions().contains(doc->action("mnuundo")));
            QVERIFY(edit->actions().contains(doc->action("mnufind")));
            edit->hide();
        }
        QTest::mouseRelease(doc->Text1->viewport(), Qt::MouseButton(button), {}, QPoint(20, 10));
        // The control's own menu never shows.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10),
                                    doc->Text1->viewport()->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(doc->Text1->viewport(), &menuEvent);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMenu *>(w) && w->isVisible()));
    }

    // ---- typing sound -------------------------------------------------------------------------

    void typingSoundIsApplicationWideWithMarksPerWindow()
    {
        Notepad *a = startDocument();
        Notepad *b = frame->NewDocument({});
        QTest::keyClicks(b->Text1, "ab");
        QVERIFY(sound.played.isEmpty());
        a->trigger("mnuusesounds");
        QVERIFY(a->action("mnuusesounds")->isChecked());
        QCOMPARE(TypingSound::value(), QString("Yes"));
        QTest::keyClicks(b->Text1, "cd");
        QCOMPARE(sound.played.size(), 2);
        QCOMPARE(sound.played[0], TypingSound::soundFile());
        // Undo and Redo edit the text without a sound.
        b->Undo();
        b->Redo();
        QCOMPARE(sound.played.size(), 2);
        // The second window's mark is still unchecked: its use turns the sound on (again).
        QVERIFY(!b->action("mnuusesounds")->isChecked());
        b->trigger("mnuusesounds");
        QVERIFY(b->action("mnuusesounds")->isChecked());
        QCOMPARE(TypingSound::value(), QString("Yes"));
        a->trigger("mnuusesounds");
        QVERIFY(TypingSound::value().isEmpty());
        QVERIFY(b->action("mnuusesounds")->isChecked());
        QTest::keyClicks(b->Text1, "e");
        QCOMPARE(sound.played.size(), 2);
    }

    // ---- undo and redo through the window ------------------------------------------------------

    // Menu, toolbar and keys all go through the window's own history.
    // One formatting command is one change, so one Undo takes it back.
    void formattingIsOneHistoryEntry_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("bold") << "mnubold";
        QTest::newRow("italic") << "mnuitalic";
        QTest::newRow("underline") << "mnuunderline";
        QTest::newRow("superscript") << "mnusuperscript";
    }
    void formattingIsOneHistoryEntry()
    {
        QFETCH(QString, item);
        Notepad *doc = startDocument();
        doc->Text1->setText("some words");
        select(doc->Text1, 0, 4);
        const qsizetype before = doc->history().UndoStack().size();
        doc->trigger(item);
        QCOMPARE(doc->history().UndoStack().size(), before + 1);
    }

    void typedKeysUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("menu") << "menu";
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("keys") << "keys";
    }
    void typedKeysUndoneAndRedone()
    {
        QFETCH(QString, via);
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        auto run = [&](bool undo) {
            if (via == "menu")
                doc->trigger(undo ? "mnuundo" : "mnuredo");
            else if (via == "toolbar")
                frame->toolButton(1, undo ? "Undo" : "Redo")->trigger();
            else
                QTest::keyClick(t, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        };
        QCOMPARE(doc->history().UndoStack().size(), 1);
        QTest::keyClicks(t, "abc");
        QCOMPARE(doc->history().UndoStack().size(), 4);
        for (int i = 2; i >= 0; --i) {
            run(true);
            QCOMPARE(t->Text(), QString("abc").left(i));
            QCOMPARE(t->SelStart(), i);
            QCOMPARE(t->SelLength(), 0);
        }
        // Only the base entry left: nothing changes.
        run(true);
        QCOMPARE(t->Text(), QString());
        QCOMPARE(doc->history().RedoStack().size(), 3);
        for (int i = 1; i <= 3; ++i) {
            run(false);
            QCOMPARE(t->Text(), QString("abc").left(i));
            QCOMPARE(t->SelStart(), i);
        }
        run(false);
        QCOMPARE(t->Text(), QString("abc"));
        QCOMPARE(doc->history().UndoStack().size(), 4);
        QVERIFY(!t->document()->isUndoRedoEnabled());
    }

    void undoOfDeletions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("afterStart");
        QTest::addColumn<int>("afterLength");
        // A deleted word comes back selected; one character or a line break with the caret after it.
        QTest::newRow("selected word") << "one three two" << 4 << 5 << int(Qt::Key_Delete) << 4 << 5;
        QTest::newRow("one character") << "abcdef" << 3 << 0 << int(Qt::Key_Delete) << 4 << 0;
        QTest::newRow("backspace") << "abcdef" << 3 << 0 << int(Qt::Key_Backspace) << 3 << 0;
        QTest::newRow("line break") << "ab\r\ncd" << 2 << 0 << int(Qt::Key_Delete) << 4 << 0;
    }
    void undoOfDeletions()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(int, afterStart);
        QFETCH(int, afterLength);
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        t->setText(text);
        select(t, selStart, selLength);
        QTest::keyClick(t, Qt::Key(key));
        QVERIFY(t->Text() != text);
        doc->Undo();
        QCOMPARE(t->Text(), text);
        QCOMPARE(t->SelStart(), afterStart);
        QCOMPARE(t->SelLength(), afterLength);
        QCOMPARE(doc->changedMarker(), Notepad::Changed);
    }

    void newChangeEmptiesRedo()
    {
        Notepad *doc = startDocument();
        QTest::keyClicks(doc->Text1, "xy");
        doc->Undo();
        QCOMPARE(doc->history().RedoStack().size(), 1);
        QTest::keyClicks(doc->Text1, "z");
        QVERIFY(doc->history().RedoStack().isEmpty());
        doc->Redo();
        QCOMPARE(doc->Text1->Text(), QString("xz"));
    }

    // ---- insert object ---------------------------------------------------------------------

    void insertObjectSurvivesSaveAndReload_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("picture");
        QTest::newRow("picture") << "photo.png" << true;
        QTest::newRow("any other file") << "notes.txt" << false;
    }
    void insertObjectSurvivesSaveAndReload()
    {
        QFETCH(QString, file);
        QFETCH(bool, picture);
        const QString path = env->path(file);
        QImage source(40, 30, QImage::Format_RGB32);
        source.fill(QColor(200, 30, 60));
        if (picture) {
            QVERIFY(source.save(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        Notepad *doc = startDocument();
        doc->Text1->setText("ab");
        select(doc->Text1, 1, 0);
        env->prompts.fileAnswers.push_back(path);
        doc->trigger("mnuobject");
        QCOMPARE(env->prompts.asked.value(0).kind, QString("open"));
        QCOMPARE(env->prompts.asked.value(0).title, ObjectInsert::DialogTitle);
        QCOMPARE(doc->Text1->Text().size(), 3);
        QCOMPARE(doc->Text1->SelStart(), 2);

        const auto inserted = images(doc->Text1->document());
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].first.stringProperty(TextFormats::ObjectFileProperty), path);
        const QImage shown = inserted[0].second;
        QVERIFY(!shown.isNull());
        if (picture)
            QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), source);
        else
            QCOMPARE(shown, ObjectInsert::iconPicture(path));

        const QString saved = env->path("with-object.rtf");
        QVERIFY(doc->Text1->SaveFile(saved));
        RichTextBox reloaded;
        QVERIFY(reloaded.LoadFile(saved));
        QCOMPARE(reloaded.Text(), doc->Text1->Text());
        const auto back = images(reloaded.document());
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].first.stringProperty(TextFormats::ObjectFileProperty), path);
        QCOMPARE(back[0].second.size(), shown.size());
        QCOMPARE(back[0].second.convertToFormat(QImage::Format_ARGB32),
                 shown.convertToFormat(QImage::Format_ARGB32));
    }

    void insertObjectCancelledOrMissingInsertsNothing()
    {
        Notepad *doc = startDocument();
        doc->Text1->setText("ab");
        env->prompts.fileAnswers.push_back(std::nullopt);
        doc->trigger("mnuobject");
        env->prompts.fileAnswers.push_back(env->path("no-such-file.png"));
        doc->trigger("mnuobject");
        QCOMPARE(doc->Text1->Text(), QString("ab"));
        QVERIFY(images(doc->Text1->document()).isEmpty());
    }

    // A file name wider than the icon is shortened, never cut off at the picture's edge.
    void iconPictureHoldsIconAndName()
    {
        const QString path = env->path(QString(80, 'n') + ".dat");
        const QImage img = ObjectInsert::iconPicture(path);
        QVERIFY(!img.isNull());
        QVERIFY(img.height() > 48);
        QVERIFY(img.width() >= 64 && img.width() <= 240);
        const QImage shortName = ObjectInsert::iconPicture(env->path("a.dat"));
        QCOMPARE(shortName.width(), 64);
        QVERIFY(shortName != QImage());
    }
};

QTEST_MAIN(TestEditingCommands)
#include "tst_editingcommands.moc"
