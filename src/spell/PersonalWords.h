#pragma once
#include <QObject>
#include <QSet>
#include <QString>

// The user's own words: those added to the dictionary (kept in a file in the per-user data
// folder, one word a line) and those ignored for this session. Compared in lower case.
class PersonalWords : public QObject {
    Q_OBJECT
public:
    // Said once when the list's file is there but cannot be read (%1 the path, %2 why).
    static inline const QString CannotRead = QStringLiteral("Your own words could not be read from %1\r\n%2");

    static PersonalWords &instance();
    // The list's file; tests point it into a temporary folder (empty: the per-user one).
    static void setFile(const QString &path);
    static QString file();

    bool contains(const QString &word);
    // Appends the word to the file; false with the reason when it cannot be written.
    bool add(const QString &word, QString *error = nullptr);
    void ignore(const QString &word);

signals:
    // A word was added or ignored: what was questioned may pass now.
    void changed();

private:
    void load();
    bool m_loaded = false;
    QString m_error;   // why the list's file could not be read
    QSet<QString> m_added;
    QSet<QString> m_ignored;
};
