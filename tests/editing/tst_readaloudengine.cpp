#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/DocumentReader.h"
#include "platform/Services.h"
#include "platform/SpeechService.h"
#include "support/FrameFixture.h"
#include "support/Watchdog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

// Reading aloud with the real engines (flite in the program, and speech-dispatcher), into a
// sound server of the test's own that plays to a null sink. Skipped where they are missing.
class TestReadAloudEngine : public QObject, public FrameFixture {
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_sound;
    QProcess m_dispatcher;
    QString m_noSound;

    // Starts `p` and waits for the socket it makes; empty on success, else why not.
    static QString startServer(QProcess &p, const QString &program, const QStringList &args,
                               const QProcessEnvironment &env, const QString &socket)
    {
        p.setProgram(program);
        p.setArguments(args);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start();
        for (int i = 0; i < 200 && !QFile::exists(socket) && p.state() != QProcess::NotRunning; ++i)
            QTest::qWait(50);
        if (QFile::exists(socket))
            return {};
        return QFileInfo(program).fileName() + " did not start: " + QString::fromLocal8Bit(p.readAll()).trimmed();
    }
    static void end(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(2000);
        }
    }

    // The reader's speech service for one engine; empty when it is ready, else why to skip.
    QString useEngine(const QString &engine)
    {
        if (!m_noSound.isEmpty())
            return m_noSound;
        if (!QTextToSpeech::availableEngines().contains(engine))
            return "Qt has no " + engine + " speech engine installed";
        if (engine == "speechd") {
            const QString program = QStandardPaths::findExecutable("speech-dispatcher");
            if (program.isEmpty())
                return "speech-dispatcher is not installed";
            if (m_dispatcher.state() == QProcess::NotRunning) {
                const QString socket = m_dir.filePath("speechd.sock");
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert("HOME", m_dir.path());
                const QString why = startServer(m_dispatcher, program,
                                                {"-s", "-t", "0", "-c", "unix_socket", "-S", socket, "-L",
                                                 m_dir.filePath("speechd-log")},
                                                env, socket);
                if (!why.isEmpty())
                    return why;
            }
            qputenv("SPEECHD_ADDRESS", ("unix_socket:" + m_dir.filePath("speechd.sock")).toUtf8());
        } else {
            // No speech-dispatcher to be found, so the next engine is taken.
            qputenv("SPEECHD_ADDRESS", ("unix_socket:" + m_dir.filePath("none.sock")).toUtf8());
        }
        speech = std::make_unique<SpeechService>();
        return {};
    }

    std::unique_ptr<SpeechService> speech;

private slots:
    void initTestCase()
    {
        const QString pulse = QStandardPaths::findExecutable("pulseaudio");
        if (pulse.isEmpty()) {
            m_noSound = "pulseaudio is not installed";
            return;
        }
        // The server must be named before the first sound device is looked for.
        const QString socket = m_dir.filePath("pulse.sock");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("PULSE_RUNTIME_PATH", m_dir.filePath("pulse"));
        m_noSound = startServer(m_sound, pulse,
                                {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                 "--disable-shm=yes", "-L", "module-null-sink sink_name=nowhere", "-L",
                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                                env, socket);
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    }
    void cleanupTestCase()
    {
        end(m_dispatcher);
        end(m_sound);
    }
    void cleanup()
    {
        if (env)
            tearDown();
        Services::setSpeech(nullptr);
        speech.reset();
    }

    void readsEverySentenceInTurn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("flite") << "flite";
        QTest::newRow("speech-dispatcher") << "speechd";
    }
    void readsEverySentenceInTurn()
    {
        QFETCH(QString, engine);
        Watchdog dog("reading aloud", 120);
        const QString skip = useEngine(engine);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        // Installed and running, the engine must be found with a voice.
        QCOMPARE(speech->engineName(), engine);
        setUpEnv();
        Services::setSpeech(speech.get());
        Notepad *doc = start().activeDocument();
        doc->Text1->setText("One is here. Two is there, and it says a little more!\r\nThree? Four.");
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        QStringList marked;
        QElapsedTimer t;
        t.start();
        while (DocumentReader::current() && t.elapsed() < 60000) {
            const QString s = DocumentReader::current()->sentence().selectedText();
            if (marked.isEmpty() || marked.last() != s)
                marked << s;
            QTest::qWait(5);
        }
        QCOMPARE(env->prompts.messages(), QStringList());
        QVERIFY2(!DocumentReader::current(), "the reading did not end within a minute");
        QCOMPARE(marked, (QStringList{"One is here.", "Two is there, and it says a little more!", "Three?", "Four."}));
        QVERIFY(doc->Text1->extraSelections().isEmpty());
    }

    void stopSilencesTheEngine_data() { readsEverySentenceInTurn_data(); }
    void stopSilencesTheEngine()
    {
        QFETCH(QString, engine);
        Watchdog dog("stopping a reading", 60);
        const QString skip = useEngine(engine);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        // Installed and running, the engine must be found with a voice.
        QCOMPARE(speech->engineName(), engine);
        setUpEnv();
        Services::setSpeech(speech.get());
        Notepad *doc = start().activeDocument();
        doc->Text1->setText("This first sentence is long enough to be stopped while it is being read out loud. "
                            "This one must never be heard.");
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        QTRY_VERIFY_WITH_TIMEOUT(speech->isSpeaking(), 20000);
        doc->trigger("mnureaddoc");
        QVERIFY(!DocumentReader::current());
        QCOMPARE(doc->action("mnureaddoc")->text(), DocumentReader::ReadCaption);
        QTRY_VERIFY_WITH_TIMEOUT(!speech->isSpeaking(), 5000);
        QTest::qWait(1500);
        QVERIFY(!speech->isSpeaking());
        QVERIFY(doc->Text1->extraSelections().isEmpty());
        QCOMPARE(env->prompts.messages(), QStringList());
    }
};

QTEST_MAIN(TestReadAloudEngine)
#include "tst_readaloudengine.moc"
