#include "document/AutoSaver.h"

#include "core/DocumentSnapshot.h"
#include "core/RecoveryJournal.h"
#include "core/RecoveryStore.h"
#include "core/RtfWriter.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>

namespace {

// The first words of the text, for the recovery list.
QString previewOf(const QTextDocument *doc)
{
    QString text;
    // A few paragraphs at most: a text of empty ones must not be walked whole.
    int left = 256;
    for (QTextBlock b = doc->begin(); b.isValid() && text.size() < RecoveryStore::PreviewChars && left-- > 0;
         b = b.next())
        text += b.text().left(RecoveryStore::PreviewChars) + ' ';
    return text.simplified().left(RecoveryStore::PreviewChars);
}

bool hasFrames(const QTextDocument *doc) { return !doc->rootFrame()->childFrames().isEmpty(); }

// What the entry's header says of the document besides its text.
bool sameHead(const RecoveryEntry &a, const RecoveryEntry &b)
{
    return a.caption == b.caption && a.path == b.path && a.format == b.format;
}

} // namespace

AutoSaver::AutoSaver(RecoveryStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    // One writer: entries are written in the order they were taken.
    m_pool.setMaxThreadCount(1);
    m_interval = new QTimer(this);
    connect(m_interval, &QTimer::timeout, this, &AutoSaver::saveChanged);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &AutoSaver::saveChanged);
    m_stepper = new QTimer(this);
    m_stepper->setInterval(0);
    connect(m_stepper, &QTimer::timeout, this, [this] {
        if (!stepSnapshots(StepBudgetMs))
            m_stepper->stop();
    });
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVINA_AUTOSAVE_MS", &ok);
    if (ok && ms > 0)
        m_testMs = ms;
    applyTimers();
}

AutoSaver::~AutoSaver() { stop(); }

void AutoSaver::stop()
{
    m_stopped = true;
    m_interval->stop();
    m_pause->stop();
    m_stepper->stop();
    for (Watched &w : m_docs)
        w.snapshot.reset();
    m_pool.waitForDone();
}

void AutoSaver::waitForWrites()
{
    while (stepSnapshots(1000)) {
    }
    m_pool.waitForDone();
    // The writes' ends are queued to this thread; take them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void AutoSaver::setMinutes(int minutes)
{
    m_minutes = qBound(0, minutes, MaxMinutes);
    applyTimers();
}

void AutoSaver::setIntervalMs(int ms)
{
    m_testMs = qMax(0, ms);
    applyTimers();
}

bool AutoSaver::isActive() const { return m_minutes > 0; }

void AutoSaver::applyTimers()
{
    if (!isActive() || m_stopped) {
        m_interval->stop();
        m_pause->stop();
        return;
    }
    m_interval->start(m_testMs > 0 ? m_testMs : m_minutes * 60'000);
    m_pause->setInterval(m_testMs > 0 ? m_testMs : PauseMs);
    // Changes made while autosaving was off are written at the next pause or interval.
    for (const Watched &w : std::as_const(m_docs))
        if (w.dirty) {
            m_pause->start();
            break;
        }
}

void AutoSaver::watch(Notepad *doc)
{
    const int number = doc->number();
    Watched &w = m_docs[number];
    w.doc = doc;
    w.dirty = doc->state().isChanged();
    const QTextDocument *text = doc->Text1->document();
    w.span.reset(text->characterCount());
    w.whole = true;
    connect(text, &QTextDocument::contentsChange, this, [this, number, text](int position, int removed, int added) {
        auto it = m_docs.find(number);
        if (it != m_docs.end())
            it->span.changed(position, removed, added, text->characterCount());
    });
    connect(doc, &Notepad::textChanged, this, [this, number] { changed(number); });
    connect(doc, &Notepad::changedMarkerChanged, this, [this, number] { markerChanged(number); });
    connect(doc, &Notepad::unloaded, this, [this, number] { drop(number); });
    connect(doc, &QObject::destroyed, this, [this, number] { drop(number); });
}

void AutoSaver::changed(int number)
{
    auto it = m_docs.find(number);
    if (it == m_docs.end() || !it->doc || !it->doc->state().isChanged())
        return;
    it->dirty = true;
    if (it->writing)
        it->again = true;
    if (isActive())
        m_pause->start();
}

void AutoSaver::markerChanged(int number)
{
    auto it = m_docs.find(number);
    if (it == m_docs.end() || !it->doc || it->doc->state().isChanged())
        return;
    // Saved, reverted or read again: what the entry held is in the file now, or was given up.
    it->dirty = it->again = false;
    it->whole = true;
    if (it->snapshot) {
        it->snapshot.reset();
        it->writing = false;
    }
    if (it->writing)
        it->gone = true;
    else
        m_store.remove(m_store.fileNameFor(number));
}

void AutoSaver::drop(int number)
{
    auto it = m_docs.find(number);
    if (it == m_docs.end())
        return;
    if (it->snapshot) {
        // Not yet written: nothing to wait for.
        m_store.remove(m_store.fileNameFor(number));
        m_docs.erase(it);
        return;
    }
    if (it->writing) {
        it->gone = true;
        it->dirty = it->again = false;
        it->doc = nullptr;
        return;
    }
    m_store.remove(m_store.fileNameFor(number));
    m_docs.erase(it);
}

void AutoSaver::saveChanged()
{
    for (auto it = m_docs.begin(); it != m_docs.end(); ++it)
        if (it->dirty && it->doc)
            start(it.key(), *it);
}

void AutoSaver::save(Notepad *doc)
{
    auto it = m_docs.find(doc->number());
    if (it != m_docs.end() && doc->state().isChanged())
        start(it.key(), *it);
}

RecoveryEntry AutoSaver::entryOf(int number, Notepad *doc) const
{
    RecoveryEntry e;
    e.number = number;
    e.caption = doc->caption();
    e.path = doc->state().path();
    e.caret = doc->Text1->SelStart();
    e.format = doc->state().format();
    e.time = QDateTime::currentDateTimeUtc();
    e.preview = previewOf(doc->Text1->document());
    return e;
}

void AutoSaver::start(int number, Watched &w)
{
    Notepad *doc = w.doc;
    // No run begun (a frame that never started): nowhere to write.
    if (m_stopped || !doc || !doc->state().isChanged() || m_store.runId().isEmpty())
        return;
    if (w.writing) {
        w.again = true;
        return;
    }
    w.dirty = w.again = w.gone = false;
    w.writing = true;
    if (!w.whole && startRecord(number, w))
        return;
    const QTextDocument *text = doc->Text1->document();
    if (text->characterCount() <= InlineChars) {
        RecoveryEntry e = entryOf(number, doc);
        e.rtf = RtfWriter::write(text);
        markWhole(w, text, e);
        submit(number, std::move(e), nullptr, w.generation);
        return;
    }
    w.snapshot = std::make_shared<DocumentSnapshot>(text);
    m_stepper->start();
}

void AutoSaver::markWhole(Watched &w, const QTextDocument *text, const RecoveryEntry &e)
{
    w.span.reset(text->characterCount());
    w.whole = false;
    ++w.generation;
    w.hadFrames = hasFrames(text);
    w.context = RecoveryJournal::context(text);
    w.head = e;
}

bool AutoSaver::startRecord(int number, Watched &w)
{
    const QTextDocument *text = w.doc->Text1->document();
    const RecoveryEntry e = entryOf(number, w.doc);
    // A stretch that is much of the text is written whole: it costs about the same, and the
    // journal stays a small part of the entry.
    const int most = qMax(16 * 1024, text->characterCount() / 8);
    if (w.span.isWhole() || w.span.to() - w.span.from() > most || w.hadFrames || hasFrames(text)
        || !sameHead(e, w.head) || RecoveryJournal::context(text) != w.context)
        return false;
    RecoveryJournal::Edit edit;
    edit.from = w.span.from();
    edit.removed = w.span.removed();
    edit.format = StretchFormat::capture(text, w.span.from(), w.span.to(), &edit.raw);
    if (!RecoveryJournal::canRecord(text, w.span.from(), w.span.to(), edit.raw))
        return false;
    edit.count = text->characterCount();
    edit.font = text->defaultFont();
    edit.caret = e.caret;
    edit.time = e.time;
    edit.preview = e.preview;
    w.span.reset(text->characterCount());
    const RecoveryStore *store = &m_store;
    m_pool.start([this, store, number, generation = w.generation, edit = std::move(edit)] {
        Chain &chain = m_chains[number];
        Outcome outcome = Outcome::Whole;
        QString why;
        if (chain.generation == generation) {
            const QByteArray record = RecoveryJournal::record(edit);
            if (!record.isEmpty() && chain.tail.room(record.size()))
                outcome = store->append(number, record, &chain.tail, &why) ? Outcome::Written : Outcome::Failed;
        }
        // A record that could not be appended leaves the entry unable to take the next one.
        if (outcome != Outcome::Written)
            chain = Chain();
        QMetaObject::invokeMethod(
            this, [this, number, outcome, why] { finished(number, outcome, why); }, Qt::QueuedConnection);
    });
    return true;
}

bool AutoSaver::stepSnapshots(int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    bool left = false;
    for (auto it = m_docs.begin(); it != m_docs.end(); ++it) {
        const std::shared_ptr<DocumentSnapshot> snapshot = it->snapshot;
        if (!snapshot)
            continue;
        bool done = snapshot->isComplete();
        while (!done && clock.elapsed() < budgetMs)
            done = snapshot->step();
        if (!done || !it->doc) {
            left = left || it->doc;
            continue;
        }
        // The copy is the document as it is now, changes made while copying included.
        it->snapshot.reset();
        it->dirty = it->again = false;
        RecoveryEntry e = entryOf(it.key(), it->doc);
        markWhole(*it, it->doc->Text1->document(), e);
        submit(it.key(), std::move(e), snapshot->take(), it->generation);
    }
    return left;
}

void AutoSaver::submit(int number, RecoveryEntry e, QTextDocument *copy, quint64 generation)
{
    const RecoveryStore *store = &m_store;
    m_pool.start([this, store, number, e = std::move(e), copy, generation]() mutable {
        if (copy) {
            e.rtf = RtfWriter::write(copy);
            delete copy;
        }
        QString why;
        Chain &chain = m_chains[number];
        chain = Chain();
        const bool ok = store->write(std::move(e), &why, &chain.tail);
        if (ok)
            chain.generation = generation;
        const Outcome outcome = ok ? Outcome::Written : Outcome::Failed;
        QMetaObject::invokeMethod(
            this, [this, number, outcome, why] { finished(number, outcome, why); }, Qt::QueuedConnection);
    });
}

void AutoSaver::finished(int number, Outcome outcome, const QString &why)
{
    auto it = m_docs.find(number);
    if (it == m_docs.end())
        return;
    it->writing = false;
    const bool ok = outcome == Outcome::Written;
    if (!ok) {
        // The entry on disk is the one before; the next write is whole.
        it->whole = true;
        if (it->doc && !it->gone)
            it->dirty = true;
    }
    if (outcome == Outcome::Whole) {
        // No failure: the stretch could not be a record, so the whole text goes at once.
        if (it->doc && !it->gone) {
            start(number, *it);
            return;
        }
    } else if (!ok) {
        // Tried again at the next interval: the disk may have room by then.
        emit writeFailed(number, why);
    }
    if (it->gone) {
        it->gone = false;
        m_store.remove(m_store.fileNameFor(number));
    }
    if (!it->doc) {
        m_docs.erase(it);
        emit written(number, ok);
        return;
    }
    if (it->again && it->dirty)
        start(number, *it);
    emit written(number, ok);
}
