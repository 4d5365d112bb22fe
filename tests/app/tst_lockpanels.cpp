// The status bar's lock panels: "CAPS" and "NUM" show the lock keys as the desktop reports them
// (dimmed while off, hidden where it cannot tell) and follow their key presses at once and
// other changes soon after; "INS" and "OVR" follow the active document's Insert key.
#include "app/FrameStatusBar.h"
#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FakeKeyboardLocks.h"
#include "support/FrameFixture.h"

#include <QLabel>
#include <QTest>

using State = KeyboardLocks::State;
Q_DECLARE_METATYPE(std::optional<bool>)

class TestLockPanels : public QObject, public FrameFixture {
    Q_OBJECT

    QLabel *panel(const char *name) const { return frame->findChild<QLabel *>(name); }
    // "CAPS" when shown and on, "caps" when shown and dimmed, "" when hidden.
    QString shown(const char *name) const
    {
        QLabel *l = panel(name);
        if (!l || l->isHidden())
            return QString();
        return l->isEnabled() ? l->text() : l->text().toLower();
    }
    static void typeInto(Notepad *doc, const QString &text)
    {
        doc->Text1->setFocus();
        QTest::keyClicks(doc->Text1, text);
    }

private slots:
    void init() { setUpEnv(); }
    void cleanup()
    {
        tearDown();
        FakeKeyboardLocks::uninstall();
    }

    void panelsShowWhatTheDesktopTells_data()
    {
        QTest::addColumn<std::optional<bool>>("caps");
        QTest::addColumn<std::optional<bool>>("num");
        QTest::addColumn<QString>("capsPanel");
        QTest::addColumn<QString>("numPanel");
        const std::optional<bool> unknown, on = true, off = false;
        QTest::newRow("both off") << off << off << "caps" << "num";
        QTest::newRow("caps on") << on << off << "CAPS" << "num";
        QTest::newRow("num on") << off << on << "caps" << "NUM";
        QTest::newRow("both on") << on << on << "CAPS" << "NUM";
        QTest::newRow("no caps indicator") << unknown << on << "" << "NUM";
        QTest::newRow("cannot tell") << unknown << unknown << "" << "";
    }
    void panelsShowWhatTheDesktopTells()
    {
        QFETCH(std::optional<bool>, caps);
        QFETCH(std::optional<bool>, num);
        QFETCH(QString, capsPanel);
        QFETCH(QString, numPanel);
        FakeKeyboardLocks::install(State{caps, num});
        start();
        QCOMPARE(shown("CapsLock"), capsPanel);
        QCOMPARE(shown("NumLock"), numPanel);
    }

    // The offscreen desktop has no keyboard extension: the real reader hides both panels.
    void withoutAKeyboardExtensionThePanelsHide()
    {
        start();
        QVERIFY(panel("CapsLock") && panel("NumLock"));
        QCOMPARE(shown("CapsLock"), QString());
        QCOMPARE(shown("NumLock"), QString());
        QCOMPARE(shown("InsertMode"), QString("INS"));
    }

    void aLockKeyIsShownAtOnce()
    {
        FakeKeyboardLocks::install(State{false, false});
        Notepad *doc = startDocument();
        QCOMPARE(shown("CapsLock"), QString("caps"));
        const int reads = FakeKeyboardLocks::reads;
        FakeKeyboardLocks::state.capsLock = true;
        QTest::keyClick(doc->Text1, Qt::Key_CapsLock);
        QCoreApplication::processEvents();
        QCOMPARE(shown("CapsLock"), QString("CAPS"));
        QVERIFY(FakeKeyboardLocks::reads > reads);
        FakeKeyboardLocks::state.numLock = true;
        QTest::keyClick(doc->Text1, Qt::Key_NumLock);
        QCoreApplication::processEvents();
        QCOMPARE(shown("NumLock"), QString("NUM"));
    }

    // A lock pressed while another program had the keyboard shows soon after.
    void aChangeMadeElsewhereShowsSoon()
    {
        FakeKeyboardLocks::install(State{false, true});
        start();
        QCOMPARE(shown("NumLock"), QString("NUM"));
        FakeKeyboardLocks::state = State{true, false};
        QTRY_COMPARE_WITH_TIMEOUT(shown("NumLock"), QString("num"), 4 * FrameStatusBar::LockPollMs);
        QCOMPARE(shown("CapsLock"), QString("CAPS"));
    }

    void insertKeyTypesOverPerDocument()
    {
        MDIForm1 &f = start(2);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Notepad *second = f.activeDocument();
        Notepad *first = f.documents().first();
        f.activate(first);
        first->Text1->setText("abcd");
        first->Text1->setSelStart(0);
        QCOMPARE(shown("InsertMode"), QString("INS"));
        QTest::keyClick(first->Text1, Qt::Key_Insert);
        QCOMPARE(shown("InsertMode"), QString("OVR"));
        typeInto(first, "x");
        QCOMPARE(first->Text1->Text(), QString("xbcd"));
        // Typing over a character is one step back.
        first->trigger("mnuundo");
        QCOMPARE(first->Text1->Text(), QString("abcd"));
        first->Text1->setSelStart(0);
        typeInto(first, "xy");
        QCOMPARE(first->Text1->Text(), QString("xycd"));
        // The other document still inserts, and the panel says so while it is active.
        f.activate(second);
        QCOMPARE(shown("InsertMode"), QString("INS"));
        typeInto(second, "ab");
        QCOMPARE(second->Text1->Text(), QString("ab"));
        f.activate(first);
        QCOMPARE(shown("InsertMode"), QString("OVR"));
        QTest::keyClick(first->Text1, Qt::Key_Insert);
        QCOMPARE(shown("InsertMode"), QString("INS"));
        first->Text1->setSelStart(0);
        typeInto(first, "z");
        QCOMPARE(first->Text1->Text(), QString("zxycd"));
    }
};

QTEST_MAIN(TestLockPanels)
#include "tst_lockpanels.moc"
