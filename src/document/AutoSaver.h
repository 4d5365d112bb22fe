#pragma once
#include "core/EditSpan.h"
#include "core/RecoveryStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <memory>

class DocumentSnapshot;
class QTextDocument;
class Notepad;
class QTimer;

// Writes every changed document to the recovery store every few minutes and a few seconds after
// typing pauses, so a crash costs at most that much typing. A small document's RTF is made on
// the spot; a large one is copied a slice per turn of the event loop (DocumentSnapshot), and
// the copy is made into RTF and written by a worker, so the editor never waits long for it.
// Once the whole text is written, each later autosave appends only the stretch changed since
// (RecoveryJournal), until the edits would outgrow their room in the entry; a change the
// journal cannot carry (tables, lists, pictures, the document's own properties) has the whole
// text written again. The entry of a document goes when it is saved, reverted or closed.
class AutoSaver : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 3000;
    // Up to this many characters the RTF is made on the editor's thread (well under 10 ms).
    static constexpr int InlineChars = 100'000;
    // The most a turn of the event loop spends copying large documents.
    static constexpr int StepBudgetMs = 3;
    // The longest interval: a day (a hand-edited setting may ask for any number).
    static constexpr int MaxMinutes = 24 * 60;

    explicit AutoSaver(RecoveryStore &store, QObject *parent = nullptr);
    ~AutoSaver() override;

    // Every `minutes` (0 turns autosaving off; at most MaxMinutes) and after a pause in typing.
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    // For tests: the interval and the pause in milliseconds (0 goes back to minutes and PauseMs).
    // CORVINA_AUTOSAVE_MS in the environment sets both at start.
    void setIntervalMs(int ms);
    bool isActive() const;

    void watch(Notepad *doc);
    // Writes the documents changed since their last autosave.
    void saveChanged();
    // Writes `doc` now if it is changed (whether or not it was autosaved since).
    void save(Notepad *doc);
    // Finishes the copies under way and waits until every write begun has ended.
    void waitForWrites();
    // Starts no write from now on and waits for those under way: the run is ending.
    void stop();

    RecoveryStore &store() const { return m_store; }

signals:
    // An entry was written (ok) or failed, for document `number`.
    void written(int number, bool ok);
    // Writing document `number`'s entry failed for the reason `why`; the entry before is kept.
    void writeFailed(int number, const QString &why);

private:
    struct Watched {
        QPointer<Notepad> doc;
        bool dirty = false;    // changed since its last autosave
        bool writing = false;  // a write is under way
        bool again = false;    // changed again while it was being written
        bool gone = false;     // saved, reverted or closed while being written: the entry goes
        std::shared_ptr<DocumentSnapshot> snapshot;  // a large document being copied
        // What changed since the text the entry holds; whether the next write must be whole.
        EditSpan span;
        bool whole = true;
        quint64 generation = 0;  // of the whole text written last
        bool hadFrames = false;  // tables or frames when it was written
        QByteArray context;      // the document's own properties then
        RecoveryEntry head;      // caption, path and format then
    };
    // The writer's side of an entry: where its records go (used on the worker only).
    struct Chain {
        quint64 generation = 0;
        RecoveryStore::Tail tail;
    };
    enum class Outcome { Written, Failed, Whole };

    RecoveryEntry entryOf(int number, Notepad *doc) const;
    // The document as it is now is what the entry is about to hold whole.
    void markWhole(Watched &w, const QTextDocument *text, const RecoveryEntry &e);
    // Writes the stretch changed since the last write as a record; false when it must be whole.
    bool startRecord(int number, Watched &w);
    void submit(int number, RecoveryEntry e, QTextDocument *copy, quint64 generation);
    // One turn's share of copying: true while copies remain.
    bool stepSnapshots(int budgetMs);
    void changed(int number);
    void markerChanged(int number);
    void drop(int number);
    void start(int number, Watched &w);
    void finished(int number, Outcome outcome, const QString &why);
    void applyTimers();

    RecoveryStore &m_store;
    QHash<int, Watched> m_docs;
    QThreadPool m_pool;
    QHash<int, Chain> m_chains;  // the worker's alone
    QTimer *m_interval = nullptr;
    QTimer *m_pause = nullptr;
    QTimer *m_stepper = nullptr;
    int m_minutes = 1;
    int m_testMs = 0;
    bool m_stopped = false;
};
