#include "app/FileBatchOpener.h"
#include "app/Intro.h"
#include "app/MDIForm1.h"
#include "app/SingleInstance.h"
#include "core/HandOverMessage.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The second process of these tests is this program again, in one of two roles.

// `--send SOCKET FILE EXTRA_MB`: connects to SOCKET, writes FILE's bytes and EXTRA_MB megabytes
// of 'x', then waits a second for an answer. Prints how much it wrote and what it was answered.
static int sendRole(const char *socketPath, const char *file, int extraMb)
{
    ::signal(SIGPIPE, SIG_IGN);
    QFile in(QString::fromLocal8Bit(file));
    if (!in.open(QIODevice::ReadOnly))
        return 3;
    QByteArray bytes = in.readAll() + QByteArray(qsizetype(extraMb) << 20, 'x');
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, socketPath, sizeof address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 4;
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(qMin<qint64>(bytes.size() - written, 65536)));
        if (n <= 0)
            break;
        written += n;
    }
    QByteArray answer;
    pollfd p{fd, POLLIN, 0};
    char buffer[64];
    while (::poll(&p, 1, 1000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    std::printf("written %lld\nanswer %s\n", written, answer.toHex().constData());
    return 0;
}

// `--listen-as UID SOCKET`: makes SOCKET, then listens on it as user UID (whom connecting
// programs see at the other end), answers "ok" to every connection and prints how many bytes
// each sent.
static int listenRole(uid_t uid, const char *socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, socketPath, sizeof address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 4;
    if (::setgid(uid) != 0 || ::setuid(uid) != 0)
        return 3;
    if (::listen(fd, 8) != 0)
        return 4;
    std::printf("listening\n");
    std::fflush(stdout);
    for (;;) {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return 5;
        qint64 got = 0;
        char buffer[4096];
        pollfd p{c, POLLIN, 0};
        while (::poll(&p, 1, 300) > 0) {
            const ssize_t n = ::read(c, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got += n;
        }
        (void)!::write(c, "ok\n", 3);
        ::close(c);
        std::printf("got %lld\n", got);
        std::fflush(stdout);
    }
}

// Handing files to the running program: only whole, well-formed requests of the same user, from
// a folder only that user can reach; every file named exactly as given.
class TestSingleInstance : public QObject, public FrameFixture {
    Q_OBJECT

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static void writeNative(const QByteArray &path, const QByteArray &bytes)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    QByteArray native(const QString &name) const { return QFile::encodeName(env->path(name)); }

    QProcessEnvironment processEnvironment() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            e.insert(var, env->path("home"));
        e.insert("TMPDIR", qEnvironmentVariable("TMPDIR"));
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            e.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
        else
            e.remove("XDG_RUNTIME_DIR");
        return e;
    }

    // The real program, started from the test's folder with `args` given as bytes.
    QProcess *program(const QList<QByteArray> &args)
    {
        // The shell hands the bytes on unchanged; QProcess would pass them as UTF-8 text.
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray &arg : args) {
            QString escaped;
            for (char c : arg)
                escaped += QStringLiteral("\\0%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
            script += QStringLiteral(" \"$(printf '%b' '%1')\"").arg(escaped);
        }
        auto *p = new QProcess(this);
        p->setProcessEnvironment(processEnvironment());
        p->setWorkingDirectory(env->dir.path());
        p->start("/bin/sh", {"-c", script, CORVINA_PROGRAM});
        return p;
    }
    // This test program as a second process in one of its roles.
    QProcess *role(const QStringList &args)
    {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(processEnvironment());
        p->start(QCoreApplication::applicationFilePath(), args);
        return p;
    }
    // Waits with the event loop running: the socket's server is in this thread.
    static bool finished(QProcess *p, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (p->state() != QProcess::NotRunning && t.elapsed() < ms)
            QTest::qWait(20);
        return p->state() == QProcess::NotRunning;
    }
    static void stop(QProcess *p)
    {
        p->kill();
        p->waitForFinished(5000);
    }

    QList<Notepad *> newDocuments(int before) const { return frame->documents().mid(before); }

    static qint64 residentKb()
    {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

private slots:
    void init()
    {
        setUpEnv();
        QDir(env->dir.path()).mkpath("home");
        QDir(env->dir.path()).mkpath("tmp");
        QVERIFY(QDir(env->dir.path()).mkdir("run"));
        QFile::setPermissions(env->path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env->path("run")));
        qputenv("TMPDIR", QFile::encodeName(env->path("tmp")));
    }
    void cleanup()
    {
        tearDown();
    }

    void theSocketIsInTheUsersPrivateFolder()
    {
        QCOMPARE(SingleInstance::socketPath(), env->path("run/corvina.socket"));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString own = env->path(QStringLiteral("tmp/corvina-%1").arg(::getuid()));
        QCOMPARE(SingleInstance::socketPath(), own + "/corvina.socket");
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(own).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
    }

    void aSecondStartHandsOverExactlyItsFiles()
    {
        start();
        const int before = int(frame->documents().size());
        SingleInstance server;
        QVERIFY(server.listen());
        FileBatchOpener opener(frame.get());
        connect(&server, &SingleInstance::filesReceived, &opener, &FileBatchOpener::open);
        QList<QList<QByteArray>> received;
        connect(&server, &SingleInstance::filesReceived, this, [&](const QList<QByteArray> &f) { received << f; });

        write(env->path("a.rtf"), "{\\rtf1\\ansi {\\b bold} text}");
        // A name with a newline in it, beside the two names its lines would make.
        write(env->path("two\nlines.txt"), "the whole name");
        write(env->path("two"), "first line only");
        // A name that is not UTF-8 (Latin-1 "été").
        writeNative(native("") + "\xe9t\xe9.txt", "Latin-1 name");
        QDir(env->dir.path()).mkpath("sub");
        write(env->path("sub/rel.txt"), "relative");
        const QList<QByteArray> args = {native("a.rtf"), native("two\nlines.txt"), native("") + "\xe9t\xe9.txt",
                                        "sub/./rel.txt"};
        QProcess *second = program(args);
        QVERIFY(finished(second));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0], (QList<QByteArray>{native("a.rtf"), native("two\nlines.txt"),
                                                 native("") + "\xe9t\xe9.txt", native("sub/rel.txt")}));
        QTRY_COMPARE(opener.pending(), 0);
        const QList<Notepad *> docs = newDocuments(before);
        QCOMPARE(docs.size(), 4);
        QCOMPARE(docs[0]->caption(), env->path("a.rtf"));
        QCOMPARE(docs[0]->Text1->Text(), QString("bold text"));
        QCOMPARE(docs[1]->caption(), env->path("two\nlines.txt"));
        QCOMPARE(docs[1]->Text1->Text(), QString("the whole name"));
        // The program's text cannot name it: its text comes in an untitled copy.
        QVERIFY(docs[2]->isUntitled());
        QCOMPARE(docs[2]->Text1->Text(), QString("Latin-1 name"));
        QCOMPARE(docs[2]->changedMarker(), Notepad::NotChanged);
        QVERIFY(frame->statusText(1).contains("untitled copy"));
        QCOMPARE(docs[3]->caption(), env->path("sub/rel.txt"));
        QCOMPARE(docs[3]->Text1->Text(), QString("relative"));
        QVERIFY(env->prompts.messages().isEmpty());
        // Nothing made where the wrong names would have pointed.
        QVERIFY(!QFile::exists(env->path("lines.txt")));
        QVERIFY(!QFile::exists(env->path("\u00e9t\u00e9.txt")));
        QVERIFY(!QFile::exists(env->path("\ufffdt\ufffd.txt")));
    }

    void junkAndOversizedRequestsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("extraMb");
        const auto header = [](quint32 version, quint32 body) {
            QByteArray h = "CRVNOPEN" + QByteArray(8, 0);
            qToBigEndian(version, h.data() + 8);
            qToBigEndian(body, h.data() + 12);
            return h;
        };
        QTest::newRow("lines of paths") << QByteArray("/etc/passwd\nrelative.txt\n\n") << 0;
        QTest::newRow("endless junk") << QByteArray("junk") << 64;
        QTest::newRow("500 MB announced") << header(1, 500u << 20) << 64;
        QTest::newRow("the limit announced, then endless bytes") << header(1, HandOverMessage::MaxBytes - 16) << 64;
        QTest::newRow("a relative path") << [] {
            int taken = 0;
            QByteArray b = HandOverMessage::encode("/w", {"/abc"}, &taken);
            b[b.size() - 4] = 'x'; // "/abc" becomes "xabc"
            return b;
        }() << 0;
        QTest::newRow("another version") << [] {
            int taken = 0;
            QByteArray b = HandOverMessage::encode("/w", {"/abc"}, &taken);
            b[11] = 9;
            return b;
        }() << 0;
    }
    void junkAndOversizedRequestsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, extraMb);
        SingleInstance server;
        QVERIFY(server.listen());
        int received = 0;
        connect(&server, &SingleInstance::filesReceived, this, [&] { ++received; });
        write(env->path("request"), bytes);
        const qint64 residentBefore = residentKb();
        QProcess *sender = role({"--send", SingleInstance::socketPath(), env->path("request"), QString::number(extraMb)});
        QVERIFY(finished(sender, 30000));
        const QByteArray out = sender->readAllStandardOutput();
        QCOMPARE(sender->exitCode(), 0);
        QVERIFY2(out.contains("answer \n"), out.constData());
        QCOMPARE(received, 0);
        QCOMPARE(server.refusedCount(), 1);
        // Never more held than one request may be, whatever was sent.
        QVERIFY(server.peakBuffered() <= HandOverMessage::MaxBytes);
        QVERIFY(residentKb() - residentBefore < 32 * 1024);
        if (extraMb) {
            const qint64 written = out.split('\n').value(0).mid(8).toLongLong();
            QVERIFY2(written < (qint64(extraMb) << 20) / 2, out.constData());
        }
        // Still serving.
        QList<QByteArray> got;
        connect(&server, &SingleInstance::filesReceived, this, [&](const QList<QByteArray> &f) { got = f; });
        QProcess *next = program({native("x.txt")});
        QVERIFY(finished(next));
        QCOMPARE(next->exitCode(), 0);
        QCOMPARE(got, QList<QByteArray>{native("x.txt")});
    }

    void theUserOfTheOtherEndIsChecked()
    {
        int pair[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        QCOMPARE(SingleInstance::peerProblem(pair[0], ::getuid()), QString());
        QVERIFY(SingleInstance::peerProblem(pair[0], ::getuid() + 1).contains(QString::number(::getuid())));
        ::close(pair[0]);
        ::close(pair[1]);
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        QVERIFY(!SingleInstance::peerProblem(pipe[0], ::getuid()).isEmpty());
        ::close(pipe[0]);
        ::close(pipe[1]);
        QVERIFY(!SingleInstance::peerProblem(-1, ::getuid()).isEmpty());
    }

    void aConnectionOfAnotherUserIsDropped()
    {
        SingleInstance server;
        server.setUser(::getuid() + 1);
        QVERIFY(server.listen());
        int received = 0;
        connect(&server, &SingleInstance::filesReceived, this, [&] { ++received; });
        int taken = 0;
        write(env->path("request"), HandOverMessage::encode("/w", {"/a.txt"}, &taken));
        QProcess *sender = role({"--send", SingleInstance::socketPath(), env->path("request"), "0"});
        QVERIFY(finished(sender));
        QVERIFY(sender->readAllStandardOutput().contains("answer \n"));
        QCOMPARE(received, 0);
        QCOMPARE(server.refusedCount(), 1);
        // A second start whose files were refused opens them itself: it keeps running.
        QProcess *second = program({native("a.txt")});
        QVERIFY(!finished(second, 3000));
        stop(second);
        QCOMPARE(received, 0);
    }

    void aProgramOfAnotherUserIsNotGivenTheFiles()
    {
        if (::getuid() != 0)
            QSKIP("Only the superuser can start a program as another user.");
        // Another user's program listens where this user's would.
        QProcess *other = role({"--listen-as", "65534", SingleInstance::socketPath()});
        QVERIFY(other->waitForReadyRead(10000));
        QVERIFY2(other->readAllStandardOutput().contains("listening"), qPrintable(other->readAllStandardError()));
        QList<QByteArray> left;
        QVERIFY(!SingleInstance::handOver({native("secret.txt")}, &left));
        QCOMPARE(left, QList<QByteArray>{native("secret.txt")});
        // The real program does not hand it over either, and does not end.
        QProcess *second = program({native("secret.txt")});
        QVERIFY(!finished(second, 3000));
        stop(second);
        QTest::qWait(500);
        QVERIFY(!other->readAllStandardOutput().contains("got"));
        stop(other);
    }

    void aSocketFolderOthersCanReachMeansRunningAlone()
    {
        // No runtime folder: the temporary one, where another user made the folder first.
        qunsetenv("XDG_RUNTIME_DIR");
        const QString taken = env->path(QStringLiteral("tmp/corvina-%1").arg(::getuid()));
        QVERIFY(QDir().mkdir(taken));
        QVERIFY(::chmod(QFile::encodeName(taken).constData(), 0777) == 0);
        if (::getuid() == 0)
            QVERIFY(::chown(QFile::encodeName(taken).constData(), 65534, 65534) == 0);
        // Their program answers at every place the socket could be.
        QList<QLocalServer *> theirs;
        QByteArray heard;
        for (const QString &at : {taken + "/corvina.socket", taken + ".socket"}) {
            auto *s = new QLocalServer(this);
            QVERIFY(s->listen(at));
            connect(s, &QLocalServer::newConnection, this, [s, &heard] {
                QLocalSocket *c = s->nextPendingConnection();
                connect(c, &QLocalSocket::readyRead, c, [c, &heard] {
                    heard += c->readAll();
                    c->write("ok\n");
                });
            });
            theirs << s;
        }
        QCOMPARE(SingleInstance::socketPath(), QString());
        SingleInstance instance;
        QVERIFY(!instance.listen());
        QList<QByteArray> left;
        QVERIFY(!SingleInstance::handOver({native("secret.txt")}, &left));
        QCOMPARE(left, QList<QByteArray>{native("secret.txt")});
        // The real program opens its file itself instead of ending with nothing opened.
        QProcess *second = program({native("secret.txt")});
        QVERIFY(!finished(second, 3000));
        stop(second);
        QCOMPARE(heard, QByteArray());
        qDeleteAll(theirs);
    }

    void aLargeBatchShowsProgressAndCanBeCancelled()
    {
        start();
        const int before = int(frame->documents().size());
        FileBatchOpener opener(frame.get());
        QList<QByteArray> files;
        for (int i = 0; i < 3 * FileBatchOpener::ProgressFrom; ++i) {
            write(env->path(QStringLiteral("f%1.txt").arg(i)), "file " + QByteArray::number(i));
            files << native(QStringLiteral("f%1.txt").arg(i));
        }
        opener.open(files);
        // Nothing opened yet: the files open from the event loop.
        QCOMPARE(opener.pending(), files.size());
        QVERIFY(env->busy.begun.contains("+Opening files"));
        auto *cancel = frame->findChild<QPushButton *>("CancelOperation");
        QVERIFY(cancel);
        QVERIFY(!cancel->isHidden());
        // The event loop runs between slices: the user clicks Cancel once some files are open.
        int turnsWhileOpening = 0;
        bool clicked = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (opener.pending() == 0)
                return;
            ++turnsWhileOpening;
            if (frame->documents().size() > before && !clicked) {
                clicked = true;
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        ticker.start(0);
        QTRY_COMPARE(opener.pending(), 0);
        ticker.stop();
        QVERIFY(turnsWhileOpening > 0);
        const int opened = int(frame->documents().size()) - before;
        QVERIFY(opened < files.size());
        QCOMPARE(frame->statusText(1), QStringLiteral("Opening cancelled: %1 of %2 files opened.").arg(opened).arg(files.size()));
        QVERIFY(cancel->isHidden());
        QVERIFY(frame->findChild<QProgressBar *>("ProgressBar1")->isHidden());
        for (int i = 0; i < opened; ++i)
            QCOMPARE(frame->documents()[before + i]->Text1->Text(), "file " + QString::number(i));
        // The next batch opens whole, its progress rising to the end.
        env->busy.progress.clear();
        opener.open(files.mid(opened, FileBatchOpener::ProgressFrom));
        QTRY_COMPARE(opener.pending(), 0);
        QCOMPARE(int(frame->documents().size()) - before, opened + FileBatchOpener::ProgressFrom);
        QVERIFY(!env->busy.progress.isEmpty());
        QCOMPARE(env->busy.progress.last(), 100);
        QVERIFY(std::is_sorted(env->busy.progress.begin(), env->busy.progress.end()));
        QCOMPARE(env->busy.begun.count("+Opening files"), 2);
        QCOMPARE(env->busy.depth(), 0);
    }

    void theFirstStartOpensEveryNameItIsGiven()
    {
        write(env->path("a.txt"), "plain name");
        writeNative(native("") + "\xe9t\xe9.txt", "Latin-1 name");
        auto *intro = new Intro({native("a.txt"), native("") + "\xe9t\xe9.txt"});
        // Handed over while the splash shows: after the first ones.
        write(env->path("b.txt"), "handed over");
        intro->openFiles({native("b.txt")});
        QTRY_VERIFY_WITH_TIMEOUT(intro->frameWindow(), 3000);
        MDIForm1 *f = intro->frameWindow();
        QTRY_COMPARE(f->documents().size(), 3);
        QCOMPARE(f->documents()[0]->caption(), env->path("a.txt"));
        QVERIFY(f->documents()[1]->isUntitled());
        QCOMPARE(f->documents()[1]->Text1->Text(), QString("Latin-1 name"));
        QCOMPARE(f->documents()[2]->caption(), env->path("b.txt"));
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        delete f;
        delete intro;
    }

    void aSmallBatchShowsNoProgress()
    {
        start();
        FileBatchOpener opener(frame.get());
        write(env->path("one.txt"), "one");
        opener.open({native("one.txt")});
        QTRY_COMPARE(opener.pending(), 0);
        QCOMPARE(frame->activeDocument()->caption(), env->path("one.txt"));
        QVERIFY(!env->busy.begun.contains("+Opening files"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--send") == 0)
        return sendRole(argv[2], argv[3], atoi(argv[4]));
    if (argc == 4 && qstrcmp(argv[1], "--listen-as") == 0)
        return listenRole(uid_t(atoi(argv[2])), argv[3]);
    QApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
