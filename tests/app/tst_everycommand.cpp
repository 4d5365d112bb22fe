// Every menu item and toolbar button, run the way a new user would try it: on a document with
// formatted text and a selection, every question answered with Cancel, or every text prompt
// with a number. None may crash, and a
// command that changed the text or its formatting must give it back whole with one Undo.
#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"
#include "support/TableCommands.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

class tst_EveryCommand : public QObject, public FrameFixture {
    Q_OBJECT

    // Opened from a file, so the history starts from it as the user's own text.
    static constexpr auto Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Alpha {\\b beta} gamma\\par "
                                "second line with http://example.org\\par third}";

    // Closes whatever the command left open besides the frame, as a user would.
    void closeStrayWindows()
    {
        for (int round = 0; round < 3; ++round) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != frame.get())
                    w->close();
            flush();
        }
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        closeStrayWindows();
        tearDown();
    }

    void runsAndUndoes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("typed");
        // The frame's own exits end the test's frame; they are tested where the frame is.
        const QStringList ending = {"mnuexit", "Toolbar4.Exit"};
        for (const QString &typed : {QString(), QStringLiteral("12")})
            for (const QString &id : tableCommands())
                if (!ending.contains(id))
                    QTest::addRow("%s %s", qPrintable(id), typed.isEmpty() ? "cancelled" : "typed") << id << typed;
    }
    void runsAndUndoes()
    {
        QFETCH(QString, id);
        QFETCH(QString, typed);
        Notepad *doc = startDocument();
        RichTextBox *t = doc->Text1;
        QFile file(env->path("sample.rtf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Rtf);
        file.close();
        QVERIFY(doc->loadFile(file.fileName()));
        QCOMPARE(t->Text(), QString("Alpha beta gamma\r\nsecond line with http://example.org\r\nthird"));
        select(t, 0, 10);
        if (!typed.isEmpty())
            for (int i = 0; i < 4; ++i)
                env->prompts.inputAnswers.push_back(typed);
        const QString before = t->Text();
        const QString look = t->document()->toHtml();

        const QPointer<Notepad> still = doc;
        if (QAction *a = doc->action(id); a && a->isEnabled())
            a->trigger();
        else
            frame->runCommand(id);
        flush();
        closeStrayWindows();

        QVERIFY(frame);
        if (!still || (t->Text() == before && t->document()->toHtml() == look))
            return;
        // Cutting, a change of case, bold and the like change the document on purpose; every
        // change goes back with Undo.
        doc->trigger("mnuundo");
        flush();
        QCOMPARE(t->Text(), before);
        QCOMPARE(t->document()->toHtml(), look);
    }

    // With every document closed the frame's own menu and buttons are all there is; nothing
    // may reach for a document that is not there.
    void runsWithNoDocument_data() { runsAndUndoes_data(); }
    void runsWithNoDocument()
    {
        QFETCH(QString, id);
        QFETCH(QString, typed);
        start(1);
        frame->activeDocument()->subWindow()->close();
        flush();
        QVERIFY(!frame->activeDocument());
        if (!typed.isEmpty())
            env->prompts.inputAnswers.push_back(typed);
        frame->runCommand(id);
        flush();
        closeStrayWindows();
        QVERIFY(frame);
    }
};

QTEST_MAIN(tst_EveryCommand)
#include "tst_everycommand.moc"
