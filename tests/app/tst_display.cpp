#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "html/HTMLEditor.h"
#include "platform/PromptService.h"
#include "support/DisplayOracle.h"
#include "support/FrameFixture.h"

#include <QFile>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>

// The editor shows exactly the document it holds: after every action its pixels are those Qt's
// own layout draws for a fresh copy of the document at the same width, zoom and scroll
// position, and the status bar counts the lines that layout breaks.
namespace {

using Choice = RichTextBox::LayoutChoice;

const QStringList Words = {"alpha", "beta ", "gamma ", "delta epsilon ", "the quick brown fox jumps over ",
                           "lazy dogs ", "x", "  ", "Mixed CASE words ", "1234567890 "};

QString paragraphs(int count, int words)
{
    QString out;
    for (int p = 0; p < count; ++p) {
        for (int w = 0; w < words; ++w)
            out += Words[(p * 7 + w * 3) % Words.size()];
        out += "\r\n";
    }
    return out;
}

// The lines total the status bar shows ("Ln 3/7").
int statusLines(MDIForm1 &frame)
{
    static const QRegularExpression lines(QStringLiteral("Ln \\d+/(\\d+)"));
    const QRegularExpressionMatch m = lines.match(frame.statusText(2));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A document window driven at random as a user would, in a frame that is resized, arranged,
// zoomed and scrolled.
class Driver {
public:
    Driver(MDIForm1 &frame, quint32 seed) : m_frame(frame), m_rng(seed) {}
    QStringList log;

    RichTextBox *box() const { return m_frame.activeDocument()->Text1; }

    void step()
    {
        const int pick = int(m_rng.bounded(100u));
        RichTextBox *t = box();
        if (pick < 26) {
            const QString word = Words[int(m_rng.bounded(quint32(Words.size())))];
            say("type " + word);
            if (m_rng.bounded(4u) == 0)
                t->insertPlainText(QStringLiteral("Wörter ünd Ελληνικά "));
            else
                QTest::keyClicks(t, word);
        } else if (pick < 38) {
            const int times = 1 + int(m_rng.bounded(2u));
            say(QString("enter x%1").arg(times));
            for (int i = 0; i < times; ++i)
                QTest::keyClick(t, Qt::Key_Return);
        } else if (pick < 44) {
            const bool back = m_rng.bounded(2u);
            say(back ? "backspace" : "delete");
            QTest::keyClick(t, back ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (pick < 54) {
            static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                           Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
            const Qt::Key key = keys[m_rng.bounded(8u)];
            Qt::KeyboardModifiers mods;
            if (m_rng.bounded(3u) == 0)
                mods |= Qt::ShiftModifier;
            if (m_rng.bounded(5u) == 0)
                mods |= Qt::ControlModifier;
            say(QString("key %1 mods %2").arg(key, 0, 16).arg(int(mods), 0, 16));
            QTest::keyClick(t, key, mods);
        } else if (pick < 58) {
            const int len = t->Text().size();
            const int start = int(m_rng.bounded(quint32(len + 1)));
            const int length = int(m_rng.bounded(quint32(len - start + 1)));
            say(QString("select %1 %2").arg(start).arg(length));
            t->setSelStart(start);
            t->setSelLength(length);
        } else if (pick < 70) {
            static const char *const formats[] = {"mnubold",         "mnuitalic",        "mnuunderline",
                                                  "mnusuperscript",  "mnusubscript",     "mnunoscripting",
                                                  "mnuincreaseindent", "mnureduceindent", "Toolbar2.Left",
                                                  "Toolbar2.Center", "Toolbar2.Right",   "Toolbar2.Bullet",
                                                  "size"};
            const QString id = formats[m_rng.bounded(13u)];
            if (id == "size") {
                static const double sizes[] = {8, 10, 12, 16, 24};
                const double size = sizes[m_rng.bounded(5u)];
                say(QString("font size %1").arg(size));
                t->setSelFontSize(size);
            } else {
                run(id);
            }
        } else if (pick < 78) {
            run(m_rng.bounded(3u) ? "mnuundo" : "mnuredo");
        } else if (pick < 83) {
            static const char *const clip[] = {"mnucut", "mnucopy", "mnupaste"};
            run(clip[m_rng.bounded(3u)]);
        } else if (pick < 88) {
            const QSize size(260 + int(m_rng.bounded(800u)), 240 + int(m_rng.bounded(500u)));
            say(QString("resize %1x%2").arg(size.width()).arg(size.height()));
            m_frame.showNormal();
            m_frame.resize(size);
        } else if (pick < 90) {
            const bool max = !m_frame.isMaximized();
            say(max ? "maximise" : "restore");
            if (max)
                m_frame.showMaximized();
            else
                m_frame.showNormal();
        } else if (pick < 93) {
            static const char *const arrange[] = {"mnutilevertical", "mnutilehorizontal", "mnucascade",
                                                  "mnumaximizeall"};
            run(arrange[m_rng.bounded(4u)]);
        } else if (pick < 95) {
            static const Workspace::View parts[] = {Workspace::View::FileTree, Workspace::View::Rulers,
                                                    Workspace::View::DocumentTabs, Workspace::View::FontToolbar};
            const Workspace::View part = parts[m_rng.bounded(4u)];
            say(QString("toggle view %1").arg(int(part)));
            m_frame.setViewShown(part, !m_frame.isViewShown(part));
        } else if (pick < 97) {
            static const char *const zoom[] = {"mnuzoomin", "mnuzoomout", "mnuzoomreset"};
            run(zoom[m_rng.bounded(3u)]);
        } else if (pick < 99) {
            QScrollBar *bar = t->verticalScrollBar();
            const int to = bar->maximum() > 0 ? int(m_rng.bounded(quint32(bar->maximum() + 1))) : 0;
            say(QString("scroll %1").arg(to));
            bar->setValue(to);
        } else {
            run("mnuwordwrap");
        }
    }

private:
    void say(const QString &what) { log << what; }
    void run(const QString &id)
    {
        say(id);
        m_frame.runCommand(id);
    }

    MDIForm1 &m_frame;
    QRandomGenerator m_rng;
};

} // namespace

class TestDisplay : public QObject, public FrameFixture {
    Q_OBJECT

    // Fails with what differs when the screen is not the reference or the status bar's lines
    // are not the reference's.
    void verifyShown(RichTextBox *box, const QString &what, bool statusToo = true)
    {
        DisplayOracle::settle();
        const QString diff = DisplayOracle::check(box, dumpBase());
        QVERIFY2(diff.isEmpty(), qPrintable(what + ": " + diff));
        const int lines = DisplayOracle::referenceLineCount(box);
        QCOMPARE(box->GetLineCount(), lines);
        if (statusToo && frame && frame->activeDocument() && frame->activeDocument()->Text1 == box)
            QCOMPARE(statusLines(*frame), lines);
    }

    // Each case once under Qt's layout and once under the lazy one.
    static void bothLayouts()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("qt layout") << int(Choice::QtLayout);
        QTest::newRow("lazy layout") << int(Choice::Lazy);
    }

    // Where failing pictures go: CORVINA_DISPLAY_DUMP names a folder.
    static QString dumpBase()
    {
        if (!qEnvironmentVariableIsSet("CORVINA_DISPLAY_DUMP"))
            return QString();
        return qEnvironmentVariable("CORVINA_DISPLAY_DUMP") + "/" + QTest::currentTestFunction();
    }

    RichTextBox *startFocused(Choice choice = Choice::Automatic)
    {
        start();
        frame->showNormal();
        frame->resize(520, 420);
        frame->activateWindow();
        RichTextBox *t = frame->activeDocument()->Text1;
        t->setLayoutChoice(choice);
        t->setFocus();
        DisplayOracle::settle();
        return t;
    }

private slots:
    void initTestCase()
    {
        // A caret that does not blink is drawn at every look.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void blankLinesTypedWithEnterAreDrawn_data()
    {
        bothLayouts();
    }
    void blankLinesTypedWithEnterAreDrawn()
    {
        QFETCH(int, choice);
        RichTextBox *t = startFocused(Choice(choice));
        QTest::keyClicks(t, "alpha");
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, "beta");
        verifyShown(t, "alpha, two Enters, beta");
        QTest::keyClick(t, Qt::Key_Up);
        QTest::keyClick(t, Qt::Key_Up);
        QTest::keyClick(t, Qt::Key_Down);
        verifyShown(t, "caret on the blank line");
        QCOMPARE(statusLines(*frame), 3);
    }

    // The frame resized, maximised, tiled, with the file tree, and a file opened into a
    // maximised frame: paragraphs wrap at the new width every time.
    void widthChangesWrapAgain_data()
    {
        bothLayouts();
    }
    void widthChangesWrapAgain()
    {
        QFETCH(int, choice);
        RichTextBox *t = startFocused(Choice(choice));
        t->setText(paragraphs(7, 30));
        verifyShown(t, "small frame");
        frame->showMaximized();
        verifyShown(t, "maximised");
        frame->showNormal();
        frame->resize(400, 380);
        verifyShown(t, "shrunk");
        frame->runCommand("mnutilevertical");
        verifyShown(t, "tiled vertically");
        frame->setViewShown(Workspace::View::FileTree, true);
        verifyShown(t, "file tree shown");
        frame->setViewShown(Workspace::View::FileTree, false);
        frame->runCommand("mnumaximizeall");
        frame->showMaximized();
        const QString path = env->path("seven.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(paragraphs(7, 40).toUtf8());
        f.close();
        Notepad *doc = frame->NewDocument(path);
        QVERIFY(doc);
        doc->Text1->setLayoutChoice(Choice(choice));
        doc->Text1->setFocus();
        verifyShown(doc->Text1, "opened into a maximised frame");
        frame->showNormal();
        frame->resize(450, 400);
        verifyShown(doc->Text1, "opened, then the frame restored");
        // Changed on disk and reloaded: the new text wraps at the window's width.
        env->prompts.messageAnswers.push_back(PromptService::Yes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(paragraphs(9, 35).toUtf8());
        f.close();
        QVERIFY(QTest::qWaitFor([&] { return doc->Text1->Text() == paragraphs(9, 35); }, 5000));
        verifyShown(doc->Text1, "reloaded");
        frame->showMaximized();
        verifyShown(doc->Text1, "reloaded, then maximised");
    }

    // A changed paragraph is drawn as it now is, at once.
    void changedParagraphIsRepainted_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("command");
        for (const char *command : {"Toolbar2.Center", "Toolbar2.Bullet", "mnucut", "mnuundo", "mnubold"}) {
            QTest::addRow("qt layout, %s", command) << int(Choice::QtLayout) << QString(command);
            QTest::addRow("lazy layout, %s", command) << int(Choice::Lazy) << QString(command);
        }
    }
    void changedParagraphIsRepainted()
    {
        QFETCH(int, choice);
        QFETCH(QString, command);
        RichTextBox *t = startFocused(Choice(choice));
        QTest::keyClicks(t, "first line of text");
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, "second line that is long enough to wrap in a narrow frame, or nearly so");
        QTest::keyClick(t, Qt::Key_Home, Qt::ShiftModifier);
        verifyShown(t, "typed");
        frame->runCommand(command);
        verifyShown(t, command);
    }

    // The HTML editor draws its whole text: the new page's end and a reopened long page.
    void htmlEditorDrawsItsWholeText()
    {
        start();
        frame->runCommand("mnuhtmleditor");
        HTMLEditor *editor = HTMLEditor::instance();
        QVERIFY(editor);
        editor->resize(640, 560);
        RichTextBox *t = editor->RichTextBox1;
        editor->activateWindow();
        t->setFocus();
        verifyShown(t, "new page", false);
        QVERIFY(t->Text().contains("</HTML>"));
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClicks(t, "after");
        verifyShown(t, "typed at the end", false);
        QString page;
        for (int i = 0; i < 33; ++i)
            page += QString("<P>Line %1 of a page that is long enough to wrap once or twice here</P>\r\n").arg(i);
        t->setText(page);
        QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
        verifyShown(t, "33-line page, at its end", false);
        editor->resize(420, 500);
        verifyShown(t, "narrower", false);
    }

    void zoomLaysEverythingOutAgain_data()
    {
        bothLayouts();
    }
    void zoomLaysEverythingOutAgain()
    {
        QFETCH(int, choice);
        RichTextBox *t = startFocused(Choice(choice));
        t->setText(paragraphs(3, 12));
        t->selectAll();
        t->setSelFontSize(16);
        t->setSelIndent(20);
        t->setSelStart(0);
        verifyShown(t, "16 points");
        for (const char *zoom : {"mnuzoomin", "mnuzoomin", "mnuzoomout", "mnuzoomout", "mnuzoomout", "mnuzoomreset"}) {
            frame->runCommand(zoom);
            verifyShown(t, zoom);
        }
    }

    // Unwrapped, the page is as wide as the longest line, or as the window once a paragraph is
    // aligned: selections reaching a line's end and aligned lines land where a new window puts them.
    void unwrappedTextFollowsAlignment_data()
    {
        bothLayouts();
    }
    void unwrappedTextFollowsAlignment()
    {
        QFETCH(int, choice);
        RichTextBox *t = startFocused(Choice(choice));
        frame->runCommand("mnuwordwrap");
        QCOMPARE(t->lineWrapMode(), QTextEdit::NoWrap);
        t->setText(paragraphs(4, 14));
        t->setSelStart(10);
        t->setSelLength(300);
        verifyShown(t, "unwrapped, selected over line ends");
        for (const char *command : {"Toolbar2.Center", "Toolbar2.Left", "Toolbar2.Right", "mnuundo", "mnuundo"}) {
            frame->runCommand(command);
            verifyShown(t, command);
        }
        frame->resize(frame->width() - 150, frame->height());
        verifyShown(t, "narrower");
    }

    // Right after opening, the status bar counts the lines the layout breaks.
    void statusBarCountsLinesExactly()
    {
        const QString path = env->path("ten.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(paragraphs(10, 25).toUtf8());
        f.close();
        startFocused();
        Notepad *doc = frame->NewDocument(path);
        QVERIFY(doc);
        verifyShown(doc->Text1, "opened");
        frame->resize(700, 400);
        verifyShown(doc->Text1, "wider");
    }

    // Random actions, each followed by the comparison; a failure names the seed and the steps.
    void randomActions_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        const int steps = qEnvironmentVariableIntValue("CORVINA_DISPLAY_STEPS");
        const quint32 seed = quint32(qEnvironmentVariableIntValue("CORVINA_DISPLAY_SEED"));
        for (quint32 s : {seed ? seed : 1u, seed ? seed + 1 : 2u}) {
            QTest::addRow("qt layout, seed %u", s) << int(Choice::Automatic) << s << (steps ? steps : 150);
            QTest::addRow("lazy layout, seed %u", s) << int(Choice::Lazy) << s << (steps ? steps : 150);
        }
    }
    void randomActions()
    {
        QFETCH(int, choice);
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        startFocused(Choice(choice));
        frame->NewDocument({});
        frame->activeDocument()->Text1->setLayoutChoice(Choice(choice));
        frame->activeDocument()->Text1->setFocus();
        Driver driver(*frame, seed);
        for (int i = 0; i < steps; ++i) {
            driver.step();
            RichTextBox *t = driver.box();
            if (!t->hasFocus())
                t->setFocus();
            DisplayOracle::settle();
            const QString diff = DisplayOracle::check(t, dumpBase());
            const int lines = DisplayOracle::referenceLineCount(t);
            const int status = statusLines(*frame);
            if (!diff.isEmpty() || t->GetLineCount() != lines || status != lines) {
                // Painted afresh: alike now means stale pixels were left, not a wrong layout.
                t->viewport()->repaint();
                const QString fresh = DisplayOracle::check(t).isEmpty()
                                          ? QString("stale paint")
                                          : "wrong afresh too; " + DisplayOracle::firstMisplaced(t);
                const QString steps = driver.log.mid(qMax(0, int(driver.log.size()) - 12)).join("; ");
                QFAIL(qPrintable(QString("seed %1, step %2: %3 (lines %4, status %5, reference %6); last steps: %7")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(diff.isEmpty() ? "pixels alike" : diff + ", " + fresh)
                                     .arg(t->GetLineCount())
                                     .arg(status)
                                     .arg(lines)
                                     .arg(steps)));
            }
        }
    }
};

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
