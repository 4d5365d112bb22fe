#pragma once
#include "core/StretchFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QString>

class QTextDocument;

// The edits made to a document since its recovery entry's text was written, one record per
// autosave: a stretch of the text before and what took its place, formatting included (as the
// RTF of the stretch, so that it comes back as the entry's text does). Records are appended to
// the entry; each carries its length and checksum, so one cut short by a crash, or damaged, ends
// the journal there and everything before it is recovered.
class RecoveryJournal {
public:
    // One edit: document positions [from, from + removed) of the text before became `raw`
    // (paragraph breaks as U+2029) with `format`, leaving `count` characters (characterCount()).
    struct Edit {
        int from = 0;
        int removed = 0;
        QString raw;
        StretchFormat format;
        int count = 0;
        QFont font; // the document's default font
        // The document as the recovery list shows it after the edit.
        int caret = 0;
        QDateTime time;
        QString preview;
    };
    // What the last whole record says besides its edit.
    struct Last {
        int caret = 0;
        QDateTime time;
        QString preview;
    };

    // Whether an edit of this stretch of `doc` can be a record: plain paragraphs, no list, table,
    // frame or embedded object, whose formats the stretch alone cannot bring back.
    static bool canRecord(const QTextDocument *doc, int from, int to, const QString &raw);
    // The RTF of what `doc` holds besides its text (title, page, headers and footers, default
    // font): a change of it is no edit of the text, and the whole text must be written.
    static QByteArray context(const QTextDocument *doc);
    // The record of `e`, or empty when its formatting would not come back from RTF as it is
    // (the whole text must be written then). Safe from any thread.
    static QByteArray record(const Edit &e);

    // The length of the whole, undamaged records at the start of `bytes`; `records` and `last`
    // (when given) tell how many and what the last one says.
    static qsizetype validLength(const QByteArray &bytes, int *records = nullptr, Last *last = nullptr);
    // Carries out the records of `journal` on `doc`, which holds the text they follow, as one
    // edit. A record that does not fit the document ends the journal there. Returns how many
    // were carried out.
    static int apply(const QByteArray &journal, QTextDocument *doc);
};
