// The lock keys read from a real X server: an Xvfb started for this test on a display of its
// own. Locking Caps Lock and Num Lock through the keyboard extension, as their keys do, shows
// in what the program's reader tells; without an X display it tells nothing.
#include "platform/KeyboardLocks.h"
#include "platform/XkbKeyboardLocks.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

// Defined at the end, beside Xlib's headers (whose macros Qt's must not see): locks or
// releases the modifier that the key `keysym` (as "Caps_Lock") locks; false when the keymap
// has no such key.
static bool setLock(void *display, const char *keysym, bool on);

static void *x11Display()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? static_cast<void *>(x11->display()) : nullptr;
}

class TestXkbLocks : public QObject {
    Q_OBJECT
public:
    static inline QString serverProblem;

private slots:
    void init()
    {
        if (!serverProblem.isEmpty())
            QSKIP(qPrintable(serverProblem));
        QVERIFY(x11Display());
        QVERIFY(setLock(x11Display(), "Caps_Lock", false));
        QVERIFY(setLock(x11Display(), "Num_Lock", false));
    }

    void theProgramReadsTheServer()
    {
        const KeyboardLocks::State state = KeyboardLocks::create()->read();
        QCOMPARE(state, (KeyboardLocks::State{false, false}));
    }

    void lockedKeysShow_data()
    {
        QTest::addColumn<bool>("caps");
        QTest::addColumn<bool>("num");
        QTest::newRow("caps") << true << false;
        QTest::newRow("num") << false << true;
        QTest::newRow("both") << true << true;
    }
    void lockedKeysShow()
    {
        QFETCH(bool, caps);
        QFETCH(bool, num);
        XkbKeyboardLocks locks;
        QVERIFY(setLock(x11Display(), "Caps_Lock", caps));
        QVERIFY(setLock(x11Display(), "Num_Lock", num));
        QCOMPARE(locks.read(), (KeyboardLocks::State{caps, num}));
        QVERIFY(setLock(x11Display(), "Caps_Lock", false));
        QVERIFY(setLock(x11Display(), "Num_Lock", false));
        QCOMPARE(locks.read(), (KeyboardLocks::State{false, false}));
    }
};

// The X server lives as long as the test; the application connects to it.
int main(int argc, char **argv)
{
    QProcess server;
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    QByteArray display;
    if (xvfb.isEmpty()) {
        TestXkbLocks::serverProblem = "Xvfb is not installed (Debian package xvfb)";
    } else {
        // -displayfd 1: the server picks a free display and writes its number to its output.
        server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        if (server.waitForStarted(5000) && server.waitForReadyRead(15000))
            display = server.readLine().trimmed();
        if (display.isEmpty())
            TestXkbLocks::serverProblem = "Xvfb did not start: " + QString::fromLocal8Bit(server.readAllStandardError());
    }
    if (!display.isEmpty()) {
        qputenv("DISPLAY", ":" + display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        TestXkbLocks test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
    }
    return result;
}

#include "tst_xkblocks.moc"

#include <X11/XKBlib.h>

static bool setLock(void *d, const char *keysym, bool on)
{
    auto *display = static_cast<Display *>(d);
    const unsigned mask = XkbKeysymToModifiers(display, XStringToKeysym(keysym));
    if (!mask || !XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0))
        return false;
    XSync(display, False);
    return true;
}
