#include "platform/SpeechService.h"

#include "core/UtteranceTracker.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLocale>
#include <QPluginLoader>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>

#include <algorithm>

namespace {

// Engines are torn down before the application object: their plugins and sound threads do
// not survive it, and a service kept in a static would outlive it.
QList<QPointer<QTextToSpeech>> &openEngines()
{
    static QList<QPointer<QTextToSpeech>> engines;
    return engines;
}

void closeEngines()
{
    for (const QPointer<QTextToSpeech> &e : std::as_const(openEngines()))
        delete e.data();
    openEngines().clear();
}

UtteranceTracker::EngineState trackerState(QTextToSpeech::State s)
{
    switch (s) {
    case QTextToSpeech::Speaking:
        return UtteranceTracker::EngineState::Speaking;
    case QTextToSpeech::Paused:
        return UtteranceTracker::EngineState::Paused;
    case QTextToSpeech::Error:
        return UtteranceTracker::EngineState::Error;
    default:
        return UtteranceTracker::EngineState::Ready;
    }
}

constexpr char PluginIid[] = "org.qt-project.qt.speech.tts.plugin/6.0";

// The installed engines, best first by the rank each declares (Qt itself takes only the first).
QStringList rankedEngines()
{
    QList<std::pair<int, QString>> ranked;
    auto add = [&ranked](const QJsonObject &plugin) {
        if (plugin.value("IID").toString() != QLatin1String(PluginIid))
            return;
        const QJsonObject data = plugin.value("MetaData").toObject();
        ranked.append({-data.value("Priority").toInt(), data.value("Provider").toString()});
    };
    for (const QStaticPlugin &p : QPluginLoader::staticPlugins())
        add(p.metaData());
    for (const QString &dir : QCoreApplication::libraryPaths())
        for (const QFileInfo &f : QDir(dir + "/texttospeech").entryInfoList(QDir::Files))
            add(QPluginLoader(f.filePath()).metaData());
    std::stable_sort(ranked.begin(), ranked.end());
    const QStringList installed = QTextToSpeech::availableEngines();
    QStringList out;
    for (const auto &[rank, name] : ranked)
        if (installed.contains(name) && !out.contains(name))
            out << name;
    for (const QString &name : installed)
        if (!out.contains(name))
            out << name;
    return out;
}

// How long a text waits for the engine to fall silent after a stop.
constexpr int QuietWaitMs = 1500;

} // namespace

SpeechService::SpeechService() : m_tracker(new UtteranceTracker(this))
{
    connect(m_tracker, &UtteranceTracker::finished, this, &SpeechService::finished);
    connect(m_tracker, &UtteranceTracker::failed, this, [this](const QString &reason) {
        // A failed engine may still be busy with the rest of the text.
        if (m_engine)
            m_engine->stop();
        emit failed(reason);
    });
}

SpeechService::~SpeechService() { delete m_engine.data(); }

// An engine with a voice, or null. speech-dispatcher under a locale it has no voice for (the
// "C" locale of a bare session) starts in error with no voice: a locale it has mends that.
QTextToSpeech *SpeechService::open(const QString &name, QObject *parent)
{
    auto *e = new QTextToSpeech(name, parent);
    const QList<QLocale> locales = e->availableLocales();
    if (e->availableVoices().isEmpty() && !locales.isEmpty()) {
        // The user's language where the engine has it, else English, else what it has.
        auto in = [&locales](QLocale::Language language) {
            return std::find_if(locales.begin(), locales.end(), [language](const QLocale &l) { return l.language() == language; });
        };
        auto chosen = in(QLocale::system().language());
        if (chosen == locales.end())
            chosen = in(QLocale::English);
        e->setLocale(chosen == locales.end() ? locales.first() : *chosen);
    }
    if (e->availableVoices().isEmpty()) {
        delete e;
        return nullptr;
    }
    return e;
}

// The engine starts on first use: most runs never read aloud.
QTextToSpeech *SpeechService::engine()
{
    if (m_looked)
        return m_engine;
    m_looked = true;
    for (const QString &name : rankedEngines()) {
        m_engine = open(name, this);
        if (m_engine)
            break;
    }
    if (!m_engine)
        return nullptr;
    static const bool closing = (qAddPostRoutine(closeEngines), true);
    Q_UNUSED(closing);
    openEngines().append(m_engine);
    connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
        m_tracker->engineState(trackerState(s), m_engine->errorString());
        // A text held back while the engine fell silent goes out once it has.
        if (m_hasPending && s != QTextToSpeech::Speaking && s != QTextToSpeech::Paused)
            QTimer::singleShot(0, this, [this] { sayPending(); });
    });
    return m_engine;
}

bool SpeechService::hasVoice() { return engine() != nullptr; }

QString SpeechService::engineName() { return engine() ? m_engine->engine() : QString(); }

bool SpeechService::sounding() const
{
    return m_engine && (m_engine->state() == QTextToSpeech::Speaking || m_engine->state() == QTextToSpeech::Paused);
}

bool SpeechService::isSpeaking() { return m_engine && m_engine->state() == QTextToSpeech::Speaking; }

void SpeechService::say(const QString &text)
{
    if (!engine()) {
        QTimer::singleShot(0, this, &SpeechService::finished);
        return;
    }
    m_pending = text;
    m_hasPending = true;
    const int turn = ++m_turn;
    m_tracker->stopped();
    // Handing text to an engine that is still speaking cuts its sound off mid-stream; the
    // new text waits until it is quiet. It never goes out from inside the engine's signal.
    if (sounding())
        m_engine->stop();
    QTimer::singleShot(0, this, [this] { sayPending(); });
    // An engine that never tells it fell silent is not waited for long.
    QTimer::singleShot(QuietWaitMs, this, [this, turn] {
        if (turn == m_turn)
            sayPending(true);
    });
}

void SpeechService::sayPending(bool evenIfSounding)
{
    if (!m_hasPending || !m_engine || (sounding() && !evenIfSounding))
        return;
    m_hasPending = false;
    m_tracker->said();
    m_engine->say(m_pending);
}

void SpeechService::stop()
{
    const bool busy = m_tracker->busy() || m_hasPending;
    m_hasPending = false;
    m_tracker->stopped();
    if (m_engine && (busy || sounding()))
        m_engine->stop();
}
