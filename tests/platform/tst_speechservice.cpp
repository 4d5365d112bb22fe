#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/DocumentReader.h"
#include "platform/Services.h"
#include "platform/SpeechService.h"
#include "support/FrameFixture.h"

#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QTest>
#include <QTimer>
#include <QVoice>
#include <QtPlugin>

// An engine that plays each utterance as a script of state reports, as real engines send
// them: stale, repeated, or with an idle moment inside a sentence.
class ScriptedEngine : public QTextToSpeechEngine {
    Q_OBJECT
public:
    struct Step {
        int afterMs;
        QTextToSpeech::State state;
    };
    // What the next engines do; a test sets it before creating its service.
    static inline QList<Step> script;
    static inline bool voicesOnlyForEnglish = false;
    static inline ScriptedEngine *last = nullptr;

    QStringList said;
    QStringList marks;  // the sentence marked in the document at each say
    int cutOff = 0;     // utterances cut off before their script had played
    int stops = 0;
    bool playing = false;

    explicit ScriptedEngine(QObject *parent) : QTextToSpeechEngine(parent)
    {
        last = this;
        m_locale = voicesOnlyForEnglish ? QLocale::c() : QLocale(QLocale::English);
    }
    ~ScriptedEngine() override
    {
        if (last == this)
            last = nullptr;
    }

    QList<QLocale> availableLocales() const override { return {QLocale(QLocale::English)}; }
    QList<QVoice> availableVoices() const override
    {
        if (m_locale.language() != QLocale::English)
            return {};
        return {createVoice("kal", m_locale, QVoice::Male, QVoice::Adult, {})};
    }
    void say(const QString &text) override
    {
        if (playing)
            ++cutOff;
        said << text;
        if (DocumentReader *r = DocumentReader::current())
            marks << r->sentence().selectedText();
        play(script);
    }
    void stop(QTextToSpeech::BoundaryHint) override
    {
        ++stops;
        const bool sounding = m_state == QTextToSpeech::Speaking;
        play(sounding ? QList<Step>{{20, QTextToSpeech::Ready}} : QList<Step>{});
    }
    void pause(QTextToSpeech::BoundaryHint) override {}
    void resume() override {}
    double rate() const override { return 0; }
    bool setRate(double) override { return true; }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return true; }
    QLocale locale() const override { return m_locale; }
    bool setLocale(const QLocale &l) override
    {
        m_locale = l;
        return true;
    }
    double volume() const override { return 1; }
    bool setVolume(double) override { return true; }
    QVoice voice() const override { return availableVoices().value(0); }
    bool setVoice(const QVoice &) override { return true; }
    QTextToSpeech::State state() const override { return m_state; }
    QTextToSpeech::ErrorReason errorReason() const override { return {}; }
    QString errorString() const override { return m_state == QTextToSpeech::Error ? "scripted failure" : QString(); }

private:
    // Each step follows the one before after its delay; a new script drops what is left.
    void play(const QList<Step> &steps)
    {
        const int turn = ++m_turn;
        playing = !steps.isEmpty();
        int at = 0;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            at += steps[i].afterMs;
            const bool lastStep = i == steps.size() - 1;
            QTimer::singleShot(at, this, [this, turn, s = steps[i].state, lastStep] {
                if (turn != m_turn)
                    return;
                m_state = s;
                if (lastStep)
                    playing = false;
                emit stateChanged(s);
            });
        }
    }
    QLocale m_locale;
    QTextToSpeech::State m_state = QTextToSpeech::Ready;
    int m_turn = 0;
};

// An engine that is installed but has no voice at all, ranked above the scripted one.
class MuteEngine : public QTextToSpeechEngine {
    Q_OBJECT
public:
    using QTextToSpeechEngine::QTextToSpeechEngine;
    QList<QLocale> availableLocales() const override { return {}; }
    QList<QVoice> availableVoices() const override { return {}; }
    void say(const QString &) override {}
    void stop(QTextToSpeech::BoundaryHint) override {}
    void pause(QTextToSpeech::BoundaryHint) override {}
    void resume() override {}
    double rate() const override { return 0; }
    bool setRate(double) override { return false; }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return false; }
    QLocale locale() const override { return {}; }
    bool setLocale(const QLocale &) override { return false; }
    double volume() const override { return 0; }
    bool setVolume(double) override { return false; }
    QVoice voice() const override { return {}; }
    bool setVoice(const QVoice &) override { return false; }
    QTextToSpeech::State state() const override { return QTextToSpeech::Error; }
    QTextToSpeech::ErrorReason errorReason() const override { return QTextToSpeech::ErrorReason::Initialization; }
    QString errorString() const override { return "no voice"; }
};

class ScriptedSpeechPlugin : public QObject, public QTextToSpeechPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "scripted_speech.json")
    Q_INTERFACES(QTextToSpeechPlugin)
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent, QString *) const override
    {
        return new ScriptedEngine(parent);
    }
};

class MuteSpeechPlugin : public QObject, public QTextToSpeechPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "mute_speech.json")
    Q_INTERFACES(QTextToSpeechPlugin)
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent, QString *) const override
    {
        return new MuteEngine(parent);
    }
};

Q_IMPORT_PLUGIN(ScriptedSpeechPlugin)
Q_IMPORT_PLUGIN(MuteSpeechPlugin)

using Steps = QList<ScriptedEngine::Step>;
Q_DECLARE_METATYPE(Steps)

// The speech service over the engines' loose state reports, and reading a document through it.
class TestSpeechService : public QObject, public FrameFixture {
    Q_OBJECT
    static constexpr auto R = QTextToSpeech::Ready;
    static constexpr auto S = QTextToSpeech::Speaking;
    static constexpr auto E = QTextToSpeech::Error;

    // Says each text when the one before has finished; returns how many finished and failed.
    static std::pair<int, QStringList> sayInTurn(SpeechService &speech, const QStringList &texts)
    {
        int finished = 0;
        QStringList failed;
        int next = 0;
        QObject guard;
        QObject::connect(&speech, &SpeechService::finished, &guard, [&] {
            ++finished;
            if (next < texts.size())
                speech.say(texts[next++]);
        });
        QObject::connect(&speech, &SpeechService::failed, &guard, [&](const QString &why) { failed << why; });
        speech.say(texts[next++]);
        (void)QTest::qWaitFor([&] { return finished == texts.size() || !failed.isEmpty(); }, 10000);
        QTest::qWait(400);  // anything late would show now
        return {finished, failed};
    }

private slots:
    void init()
    {
        ScriptedEngine::script = {{10, S}, {60, R}};
        ScriptedEngine::voicesOnlyForEnglish = false;
    }
    void cleanup()
    {
        if (env)
            tearDown();
        Services::setSpeech(nullptr);
    }

    void choosesTheBestRankedEngineWithAVoice()
    {
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        QCOMPARE(speech.engineName(), QString("scripted"));
    }

    void findsTheVoiceOfAnotherLocale()
    {
        ScriptedEngine::voicesOnlyForEnglish = true;
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        QCOMPARE(speech.engineName(), QString("scripted"));
    }

    void eachUtteranceEndsOnceAfterItWasSpoken_data()
    {
        QTest::addColumn<Steps>("script");
        QTest::newRow("plain") << Steps{{10, S}, {60, R}};
        QTest::newRow("idle inside a sentence") << Steps{{10, S}, {40, R}, {100, S}, {60, R}};
        QTest::newRow("stale ready first") << Steps{{0, R}, {30, S}, {60, R}};
        QTest::newRow("ready twice") << Steps{{10, S}, {60, R}, {5, R}};
    }
    void eachUtteranceEndsOnceAfterItWasSpoken()
    {
        QFETCH(Steps, script);
        ScriptedEngine::script = script;
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        const QStringList texts{"One.", "Two.", "Three."};
        const auto [finished, failed] = sayInTurn(speech, texts);
        ScriptedEngine *engine = ScriptedEngine::last;
        QVERIFY(engine);
        QCOMPARE(engine->said, texts);
        QCOMPARE(engine->cutOff, 0);
        QCOMPARE(finished, texts.size());
        QCOMPARE(failed, QStringList());
    }

    void anErrorFailsOnce()
    {
        ScriptedEngine::script = {{10, S}, {30, E}, {10, E}};
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        const auto [finished, failed] = sayInTurn(speech, {"One.", "Two."});
        QCOMPARE(failed, QStringList{"scripted failure"});
        QCOMPARE(finished, 0);
        QCOMPARE(ScriptedEngine::last->said.size(), 1);
    }

    void stopSilencesAndNothingFollows()
    {
        ScriptedEngine::script = {{10, S}, {5000, R}};
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        int told = 0;
        connect(&speech, &SpeechService::finished, this, [&] { ++told; });
        connect(&speech, &SpeechService::failed, this, [&] { ++told; });
        speech.say("A long sentence.");
        QTRY_VERIFY(speech.isSpeaking());
        speech.stop();
        QCOMPARE(ScriptedEngine::last->stops, 1);
        QTRY_VERIFY(!speech.isSpeaking());
        QTest::qWait(500);
        QCOMPARE(told, 0);
    }

    void aNewTextWaitsUntilTheEngineIsQuiet()
    {
        ScriptedEngine::script = {{10, S}, {300, R}};
        SpeechService speech;
        QVERIFY(speech.hasVoice());
        int finished = 0;
        connect(&speech, &SpeechService::finished, this, [&] { ++finished; });
        speech.say("First.");
        QTRY_VERIFY(speech.isSpeaking());
        speech.say("Second.");
        QTRY_COMPARE(finished, 1);
        QTest::qWait(400);
        ScriptedEngine *engine = ScriptedEngine::last;
        QCOMPARE(engine->said, (QStringList{"First.", "Second."}));
        QCOMPARE(engine->stops, 1);
        QCOMPARE(engine->cutOff, 0);
        QCOMPARE(finished, 1);
    }

    void readsADocumentSentenceBySentence()
    {
        ScriptedEngine::script = {{10, S}, {40, R}, {80, S}, {40, R}};
        SpeechService speech;
        setUpEnv();
        Services::setSpeech(&speech);
        Notepad *doc = start().activeDocument();
        doc->Text1->setText("One is here. Two is there!\r\nThree? Four.");
        doc->Text1->setSelStart(0);
        doc->trigger("mnureaddoc");
        QTRY_VERIFY_WITH_TIMEOUT(!DocumentReader::current(), 10000);
        const QStringList sentences{"One is here.", "Two is there!", "Three?", "Four."};
        QCOMPARE(ScriptedEngine::last->said, sentences);
        QCOMPARE(ScriptedEngine::last->marks, sentences);
        QCOMPARE(ScriptedEngine::last->cutOff, 0);
        QCOMPARE(env->prompts.messages(), QStringList());
        QVERIFY(doc->Text1->extraSelections().isEmpty());
    }
};

QTEST_MAIN(TestSpeechService)
#include "tst_speechservice.moc"
