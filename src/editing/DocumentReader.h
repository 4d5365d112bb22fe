#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCursor>

#include "core/SentenceRanges.h"

class CommandRegistry;
class Notepad;

// "&Read document ...": reads the selection, or from the caret to the end, one sentence at a
// time through the speech service, marking the sentence being read with a view-only highlight.
// While it reads, the window's item stops it. One document reads at a time.
class DocumentReader : public QObject {
    Q_OBJECT
public:
    static inline const QString ReadCaption = QStringLiteral("&Read document ...");
    static inline const QString StopCaption = QStringLiteral("&Stop reading");
    static inline const QString NoVoice =
        QStringLiteral("No voice is installed for reading aloud, so the document cannot be read.");
    static inline const QString Failed = QStringLiteral("The document could not be read aloud.");

    static void registerCommands(CommandRegistry &registry);
    // Starts reading the window, or stops when it is reading.
    static void toggle(Notepad &doc);
    // The reader that is reading now, if any.
    static DocumentReader *current();

    ~DocumentReader() override;
    bool isReading() const { return m_next >= 0; }
    // The sentence being read (a selection of the document), or a null cursor.
    QTextCursor sentence() const { return m_sentence; }
    void stop();

private:
    explicit DocumentReader(Notepad &doc);
    bool start();
    void sayNext();
    void mark(const QTextCursor &sentence);
    void setCaption(bool reading);

    Notepad &m_doc;
    QList<SentenceRanges::Range> m_sentences;
    int m_next = -1;
    QTextCursor m_sentence;
    static QPointer<DocumentReader> s_current;
};
