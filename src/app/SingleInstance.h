#pragma once
#include <QObject>
#include <QStringList>

class QLocalServer;

// One program per user session: the first program listens on a per-user local socket; a later
// start hands its files over through it and ends. A socket left behind by a program that died
// does not answer, so the next start removes it and listens itself.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerTimeoutMs = 1000;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's path: in the user's runtime folder when there is one, else in the temporary
    // folder under the user's name.
    static QString socketPath();
    // Sends `files` (absolute paths) to a running program and waits for its answer. False when
    // no program answers within `timeoutMs`: the caller starts normally.
    static bool handOver(const QStringList &files, int timeoutMs = AnswerTimeoutMs);
    // Starts listening, with access for this user only; a dead socket in the way is removed.
    bool listen();
    bool isListening() const;

signals:
    // A later start handed these files over (possibly none); the handler opens them and brings
    // the frame to the front before the sender is answered.
    void filesReceived(const QStringList &files);

private:
    void takeConnection();
    QLocalServer *m_server = nullptr;
};
