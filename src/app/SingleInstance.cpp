#include "app/SingleInstance.h"

#include "core/HandOverMessage.h"
#include "core/LocalFileName.h"
#include "core/PrivateFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// The answer to a request taken.
static const QByteArray Answer = "ok\n";

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), m_uid(::getuid()) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(QString *why)
{
    const QString folder = PrivateFolder::runtime(why);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("corvina.socket"));
}

QString SingleInstance::peerProblem(qintptr fd, uid_t uid)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return QStringLiteral("Its user cannot be told: %1").arg(QString::fromLocal8Bit(std::strerror(fd < 0 ? EBADF : errno)));
    if (cred.uid != uid)
        return QStringLiteral("It runs as user %1.").arg(cred.uid);
    return {};
}

// One request on a connection of its own; true when the program answered that it took it.
static bool send(const QString &path, const QByteArray &request, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (const QString problem = SingleInstance::peerProblem(socket.socketDescriptor(), ::getuid()); !problem.isEmpty()) {
        qWarning("Corvina: the program on %s is not this user's: %s", qPrintable(path), qPrintable(problem));
        return false;
    }
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    QByteArray reply;
    while (reply.size() < Answer.size()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        reply += socket.read(Answer.size() - reply.size());
    }
    return reply == Answer;
}

bool SingleInstance::handOver(const QList<QByteArray> &files, QList<QByteArray> *left, const QByteArray &workingFolder,
                              int timeoutMs)
{
    QList<QByteArray> rest = files;
    const QString path = socketPath();
    if (!path.isEmpty()) {
        const QByteArray folder = workingFolder.isEmpty() ? LocalFileName::workingFolder() : workingFolder;
        // At least one request, so that an empty one still brings the program to the front.
        bool first = true;
        while (first || !rest.isEmpty()) {
            first = false;
            int taken = 0;
            const QByteArray request = HandOverMessage::encode(folder, rest, &taken);
            if (request.isEmpty() || !send(path, request, timeoutMs))
                break;
            rest.erase(rest.begin(), rest.begin() + taken);
            if (rest.isEmpty()) {
                if (left)
                    left->clear();
                return true;
            }
        }
    }
    if (left)
        *left = rest;
    return false;
}

bool SingleInstance::listen()
{
    QString why;
    const QString path = socketPath(&why);
    if (path.isEmpty()) {
        qWarning("Corvina: running without the single-instance socket: %s", qPrintable(why));
        return false;
    }
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    }
    if (m_server->listen(path))
        return true;
    // A program that took the connection is alive, even if it refused what was sent: its
    // socket stays. One that died left a socket nobody accepts on.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(AnswerTimeoutMs))
            return false;
    }
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

bool SingleInstance::isListening() const { return m_server && m_server->isListening(); }

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection())
        serve(socket);
}

void SingleInstance::drop(QLocalSocket *socket, const QString &why)
{
    ++m_refused;
    qWarning("Corvina: refused a request on its socket: %s", qPrintable(why));
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (const QString problem = peerProblem(socket->socketDescriptor(), m_uid); !problem.isEmpty()) {
        drop(socket, problem);
        return;
    }
    // Reads stop while this much waits, so a sender cannot make the program hold more than
    // the request's limit.
    socket->setReadBufferSize(ReadAheadBytes);
    auto message = std::make_shared<HandOverMessage>();
    QPointer<QLocalSocket> guard(socket);
    QTimer::singleShot(RequestTimeoutMs, socket, [this, guard, message] {
        if (guard && message->state() == HandOverMessage::State::Incomplete)
            drop(guard, QStringLiteral("The request did not come whole in time."));
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, guard, message] {
        if (!guard || message->state() == HandOverMessage::State::Refused)
            return;
        while (guard->bytesAvailable() > 0) {
            if (message->state() == HandOverMessage::State::Complete) {
                drop(guard, QStringLiteral("Bytes after the request."));
                return;
            }
            const HandOverMessage::State state = message->add(guard->read(qMin(guard->bytesAvailable(), message->wanted())));
            m_peak = qMax(m_peak, message->buffered());
            if (state == HandOverMessage::State::Refused) {
                drop(guard, message->problem());
                return;
            }
        }
        if (message->state() != HandOverMessage::State::Complete)
            return;
        // One request a connection: what comes after it is not read.
        disconnect(guard, &QLocalSocket::readyRead, this, nullptr);
        emit filesReceived(message->paths());
        if (guard) {
            guard->write(Answer);
            guard->flush();
        }
    });
}
