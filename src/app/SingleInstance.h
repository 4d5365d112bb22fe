#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

// One program per user session: the first program listens on a local socket in the user's
// private runtime folder (core/PrivateFolder); a later start hands its files over through it
// (core/HandOverMessage) and ends. A socket left behind by a program that died does not answer,
// so the next start removes it and listens itself. Both ends make sure the other runs as the
// same user; a folder that is not private to the user means no socket at all: each start then
// runs alone.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerTimeoutMs = 1000;
    // A connection that has not sent its whole request by then is dropped.
    static constexpr int RequestTimeoutMs = 5000;
    // What the socket reads ahead of the request being checked.
    static constexpr qint64 ReadAheadBytes = 64 * 1024;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's path; empty (with the reason in `why`) when no private folder can hold it.
    static QString socketPath(QString *why = nullptr);
    // Sends `files` (local file names; a relative one is taken from `workingFolder`, by default
    // the process's) to a running program, in as many requests as the limits need, each
    // answered within `timeoutMs`. True when it took them all; otherwise `left` gets those the
    // caller must open itself (all of them when no program of this user answers).
    static bool handOver(const QList<QByteArray> &files, QList<QByteArray> *left = nullptr,
                         const QByteArray &workingFolder = {}, int timeoutMs = AnswerTimeoutMs);
    // Empty when the process at the other end of the local socket `fd` runs as `uid`; else why
    // it may not be talked to.
    static QString peerProblem(qintptr fd, uid_t uid);

    // Starts listening, with access for this user only; a dead socket in the way is removed.
    bool listen();
    bool isListening() const;
    // The user whose connections are served: this process's (tests pretend another).
    void setUser(uid_t uid) { m_uid = uid; }
    // The most bytes one request has held here so far.
    qint64 peakBuffered() const { return m_peak; }
    int refusedCount() const { return m_refused; }

signals:
    // A later start handed these files over (absolute local names; possibly none); the handler
    // queues them and brings the frame to the front before the sender is answered.
    void filesReceived(const QList<QByteArray> &files);

private:
    void takeConnection();
    void serve(QLocalSocket *socket);
    void drop(QLocalSocket *socket, const QString &why);
    QLocalServer *m_server = nullptr;
    uid_t m_uid;
    qint64 m_peak = 0;
    int m_refused = 0;
};
