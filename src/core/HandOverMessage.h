#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// What a later start sends the running program: the files to open. Laid out as
//   "CRVNOPEN", version (u32), body length (u32),
//   body: number of paths (u32), the sender's working folder, the paths,
// where each name is a length (u32) and that many bytes of the local file name, and every
// number is big-endian. Names are absolute, 1 to MaxNameBytes bytes, without NUL; they travel
// as bytes, so a newline or a name that is not UTF-8 arrives as it was.
//
// One object reads one message as it arrives, never holding more than the limits allow.
class HandOverMessage {
public:
    static constexpr int HeaderBytes = 16;
    static constexpr quint32 Version = 1;
    static constexpr qint64 MaxBytes = 1 << 20;
    static constexpr int MaxPaths = 10'000;
    static constexpr int MaxNameBytes = 4096;
    static inline const QByteArray Magic = QByteArrayLiteral("CRVNOPEN");

    enum class State { Incomplete, Complete, Refused };

    // A message with as many of `paths` from the first as the limits allow (how many in
    // `taken`); a relative one is taken from `workingFolder`. Empty when `workingFolder` is not
    // absolute or the first path cannot travel at all (too long, a NUL byte).
    static QByteArray encode(const QByteArray &workingFolder, const QList<QByteArray> &paths, int *taken);

    // How many more bytes the message can use; read no more than this before add().
    qint64 wanted() const;
    // Adds bytes as they arrive (at most wanted()).
    State add(const QByteArray &bytes);
    State state() const { return m_state; }
    // Why the message was refused.
    QString problem() const { return m_problem; }
    qint64 buffered() const { return m_bytes.size(); }
    QByteArray workingFolder() const { return m_folder; }
    QList<QByteArray> paths() const { return m_paths; }

private:
    State refuse(const QString &why);
    State parseBody();
    QByteArray m_bytes;
    qint64 m_total = HeaderBytes;
    State m_state = State::Incomplete;
    QString m_problem;
    QByteArray m_folder;
    QList<QByteArray> m_paths;
};
