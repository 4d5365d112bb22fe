#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class LongOperation;
class MDIForm1;

// Opens the files other starts hand over, as File > Open opens each, a slice per turn of the
// event loop so that the frame stays usable meanwhile. A batch of ProgressFrom files or more
// shows its progress in the status bar with a Cancel button. A name the program's text cannot
// carry (not UTF-8) opens as an untitled copy of the file, which Save asks a name for.
class FileBatchOpener : public QObject {
    Q_OBJECT
public:
    static constexpr int ProgressFrom = 20;
    // How long one slice opens files before the event loop runs again.
    static constexpr int SliceMs = 50;

    explicit FileBatchOpener(MDIForm1 *frame);
    ~FileBatchOpener() override;

    // Queues `files` (absolute local file names) and brings the frame to the front.
    void open(const QList<QByteArray> &files);
    // Files queued and not opened yet.
    int pending() const { return int(m_queue.size() - m_next); }

signals:
    // The queue is empty again: all opened, or the rest cancelled.
    void finished();

private:
    void slice();
    void openOne(const QByteArray &file);
    void openCopy(const QByteArray &file, const QString &name);
    void finish();
    QPointer<MDIForm1> m_frame;
    QList<QByteArray> m_queue;
    qsizetype m_next = 0;
    bool m_scheduled = false;
    bool m_inSlice = false;
    std::unique_ptr<LongOperation> m_busy;
};
