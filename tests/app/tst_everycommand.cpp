// Every menu item and toolbar button, run the way a new user would try it: on a document with
// formatted text and a selection, every question answered with Cancel, or every text prompt
// with a number. None may crash, and a
// command that changed the text or its formatting must give it back whole with one Undo.
#include "app/MDIForm1.h"
#include "core/HtmlMenuRows.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "html/HTMLEditor.h"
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

    // The HTML editor's menu items and buttons, on a page with a selection, every question
    // cancelled or answered.
    void htmlEditorRunsEveryItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("typed");
        const QList<HtmlMenuRow> &rows = HtmlMenuRows::rows();
        for (const QString &typed : {QString(), QStringLiteral("12")}) {
            const char *how = typed.isEmpty() ? "cancelled" : "typed";
            for (int i = 0; i < rows.size(); ++i) {
                const HtmlMenuRow &r = rows[i];
                const bool opensSubmenu = i + 1 < rows.size() && rows[i + 1].level > r.level;
                // Exit closes the window under test; its question is tested with the editor.
                if (r.level == 0 || opensSubmenu || r.caption == "-" || r.name == "mnuexit")
                    continue;
                QTest::addRow("%s %s", qPrintable(r.name), how) << r.name << false << typed;
            }
            for (const HtmlToolbarRow &b : HtmlMenuRows::toolbarFragments())
                QTest::addRow("button %s %s", qPrintable(b.key), how) << b.key << true << typed;
        }
    }
    void htmlEditorRunsEveryItem()
    {
        QFETCH(QString, name);
        QFETCH(bool, button);
        QFETCH(QString, typed);
        HTMLEditor::setPreviewFolder(env->dir.path());
        startDocument();
        frame->runCommand("mnuhtmleditor");
        const QPointer<HTMLEditor> ed = HTMLEditor::instance();
        QVERIFY(ed);
        RichTextBox *t = ed->RichTextBox1;
        select(t, 0, 6);
        if (!typed.isEmpty())
            for (int i = 0; i < 4; ++i)
                env->prompts.inputAnswers.push_back(typed);
        if (button)
            ed->Toolbar1_ButtonClick(name);
        else
            ed->trigger(name);
        flush();
        QVERIFY(frame);
        if (ed)
            QVERIFY(!ed->RichTextBox1->Text().isEmpty());
        HTMLEditor::setPreviewFolder({});
    }
};

QTEST_MAIN(tst_EveryCommand)
#include "tst_everycommand.moc"
