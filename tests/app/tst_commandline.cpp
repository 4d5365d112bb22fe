#include "app/FileBatchOpener.h"
#include "app/MDIForm1.h"
#include "app/SingleInstance.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <thread>

// Start-up with files, and one program per session.
class TestCommandLine : public QObject, public FrameFixture {
    Q_OBJECT

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The real program, offscreen, with home, settings and socket in the test's folder.
    QProcess *program(const QStringList &args)
    {
        auto *p = new QProcess(this);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            e.insert(var, env->path("home"));
        e.insert("XDG_RUNTIME_DIR", env->path("run"));
        p->setProcessEnvironment(e);
        p->start(CORVINA_PROGRAM, args);
        return p;
    }

    static void stop(QProcess *p)
    {
        p->kill();
        p->waitForFinished(5000);
    }

private slots:
    void init()
    {
        setUpEnv();
        QDir(env->dir.path()).mkpath("run");
        QDir(env->dir.path()).mkpath("home");
        QFile::setPermissions(env->path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", env->path("run").toUtf8());
    }
    void cleanup() { tearDown(); }

    void filesOpenEachInAWindowWithoutAnUntitledOne()
    {
        write(env->path("a.rtf"), "{\\rtf1\\ansi {\\b bold} text}");
        write(env->path("b.txt"), "{plain} text");
        QDir(env->dir.path()).mkpath("folder");
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load({env->path("a.rtf"), env->path("b.txt"), env->path("missing.rtf"), env->path("folder")});
        QStringList captions;
        for (Notepad *d : frame->documents())
            captions << d->caption();
        QCOMPARE(captions, QStringList({env->path("a.rtf"), env->path("b.txt"), env->path("missing.rtf")}));
        const QList<Notepad *> docs = frame->documents();
        QCOMPARE(docs[0]->number(), 1);
        QCOMPARE(docs[0]->Text1->Text(), QString("bold text"));
        QTextCursor c(docs[0]->Text1->document());
        c.setPosition(1);
        QVERIFY(c.charFormat().fontWeight() > QFont::Normal);
        QCOMPARE(docs[1]->Text1->Text(), QString("{plain} text"));
        QCOMPARE(docs[2]->Text1->Text(), QString());
        QCOMPARE(env->prompts.messages().size(), 1);
        QVERIFY(env->prompts.messages()[0].startsWith("The file " + env->path("folder") + " could not be opened."));
    }

    void onlyUnopenableFilesLeaveAnUntitledWindow()
    {
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load({env->dir.path()});
        QCOMPARE(frame->documents().size(), 1);
        QCOMPARE(frame->activeDocument()->caption(), QString("Untitled:1"));
    }

    void filesHandedOverOpenInTheRunningFrame()
    {
        write(env->path("c.rtf"), "{\\rtf1 c}");
        start();
        SingleInstance server;
        QVERIFY(server.listen());
        FileBatchOpener opener(frame.get());
        connect(&server, &SingleInstance::filesReceived, &opener, &FileBatchOpener::open);
        bool handed = false;
        const QByteArray c = QFile::encodeName(env->path("c.rtf"));
        std::thread client([&] { handed = SingleInstance::handOver({c, c}); });
        QTRY_VERIFY_WITH_TIMEOUT(frame->documents().size() == 2, 3000);
        client.join();
        QVERIFY(handed);
        QCOMPARE(frame->activeDocument()->caption(), env->path("c.rtf"));
        QCOMPARE(frame->activeDocument()->Text1->Text(), QString("c"));
    }

    void aProgramThatDoesNotAnswerIsGivenUpAfterASecond()
    {
        QLocalServer silent;
        QVERIFY(silent.listen(SingleInstance::socketPath()));
        QElapsedTimer t;
        t.start();
        QVERIFY(!SingleInstance::handOver({"x"}));
        QVERIFY(t.elapsed() < 2500);
        // With nothing listening at all, the start is not delayed.
        silent.close();
        t.restart();
        QVERIFY(!SingleInstance::handOver({"x"}));
        QVERIFY(t.elapsed() < 500);
    }

    void versionAndHelp()
    {
        QProcess *v = program({"--version"});
        QVERIFY(v->waitForFinished(10000));
        QCOMPARE(v->exitCode(), 0);
        QVERIFY(v->readAllStandardOutput().startsWith("Corvina "));
        QProcess *h = program({"--help"});
        QVERIFY(h->waitForFinished(10000));
        QVERIFY(h->readAllStandardOutput().contains("[FILE...]"));
    }

    void aSecondStartHandsItsFilesToTheFirst()
    {
        write(env->path("a.rtf"), "{\\rtf1 a}");
        write(env->path("c.rtf"), "{\\rtf1 c}");
        QProcess *first = program({env->path("a.rtf")});
        QVERIFY(first->waitForStarted());
        // The first is up once its socket answers.
        QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::handOver({}), 10000);
        QProcess *second = program({env->path("c.rtf")});
        QVERIFY(second->waitForFinished(5000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        stop(first);
    }

    void aDeadSocketDoesNotBlockStartUp()
    {
        QProcess *first = program({});
        QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::handOver({}), 10000);
        stop(first);   // killed: its socket file stays behind
        QVERIFY(QFile::exists(SingleInstance::socketPath()));
        QVERIFY(!SingleInstance::handOver({}));
        QProcess *next = program({});
        QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::handOver({}), 10000);
        QCOMPARE(next->state(), QProcess::Running);
        stop(next);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
