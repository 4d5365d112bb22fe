#include "app/CommandWiring.h"
#include "commands/CommandRegistry.h"
#include "commands/NotBuiltYet.h"
#include "support/FrameFixture.h"
#include "support/TableCommands.h"

#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QtTest>

class tst_CommandRegistry : public QObject, public FrameFixture {
    Q_OBJECT
private slots:
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    void everyItemHasAHandlerOrIsListedAsNotBuilt()
    {
        CommandRegistry registry;
        CommandWiring::registerAll(registry);
        QStringList missing, listedButBuilt;
        for (const QString &id : tableCommands()) {
            const bool listed = notBuiltYet().contains(id);
            if (!registry.contains(id) && !listed)
                missing << id;
            if (registry.contains(id) && listed)
                listedButBuilt << id;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no handler: " + missing.join(", ")));
        QVERIFY2(listedButBuilt.isEmpty(), qPrintable("built, remove from the list: " + listedButBuilt.join(", ")));
        // Nothing on the list is a typo: each id is in a table.
        for (const QString &id : notBuiltYet())
            QVERIFY2(tableCommands().contains(id), qPrintable(id));
    }

    void registeredIdsAllBelongToATable()
    {
        // A handler under a misspelt id would never run.
        CommandRegistry registry;
        CommandWiring::registerAll(registry);
        const QStringList table = tableCommands();
        for (const QString &id : registry.ids())
            QVERIFY2(table.contains(id), qPrintable(id));
    }

    void menuAndToolbarShareOneCommand()
    {
        MDIForm1 &f = start(1);
        Notepad *doc = f.activeDocument();
        doc->Text1->setPlainText("abc");
        doc->Text1->selectAll();
        // The toolbar's Bold and the menu's Bold are the same command; the toolbar reaches
        // the active document.
        // Either one toggles what the selection is.
        f.toolButton(2, "Bold")->trigger();
        QVERIFY(doc->Text1->SelBold().value_or(false));
        doc->trigger("mnubold");
        QCOMPARE(doc->action("mnubold")->isChecked(), false);
        QVERIFY(!doc->Text1->SelBold().value_or(true));
        doc->trigger("mnubold");
        QCOMPARE(doc->action("mnubold")->isChecked(), true);
        QVERIFY(doc->Text1->SelBold().value_or(false));
    }

    void runReportsUnknownIdsAndMissingTargets()
    {
        MDIForm1 &f = start(1);
        f.activeDocument()->subWindow()->close();
        flush();
        QVERIFY(!f.activeDocument());
        CommandRegistry registry;
        int ran = 0;
        registry.add("window", CommandTarget::Window, [&](const CommandContext &) { ++ran; });
        registry.add("frame", CommandTarget::Frame, [&](const CommandContext &c) { ran += c.doc ? 10 : 100; });
        QVERIFY(!registry.run("nosuchcommand", f, nullptr));
        // No document is open: a document command cannot run, a frame command can.
        QVERIFY(!registry.run("window", f, nullptr));
        QVERIFY(registry.run("frame", f, nullptr));
        QCOMPARE(ran, 100);
        Notepad *doc = f.NewDocument({});
        QVERIFY(registry.run("window", f, nullptr));
        QVERIFY(registry.run("frame", f, doc));
        QCOMPARE(ran, 111);
    }
};

QTEST_MAIN(tst_CommandRegistry)
#include "tst_commandregistry.moc"
