#pragma once
#include "core/ChunkedText.h"
#include "core/StretchFormat.h"

#include <QString>
#include <QTextDocument>
#include <functional>

// A copy of a document kept in step with it through its change notices
// (QTextDocument::contentsChange), so that what a change took away can still be read once the
// change is made. Each notice costs the size of the stretch it names, not the document's.
class DocumentMirror {
public:
    // One change in document positions: the characters from `from` that were there before and
    // those that are there now, each with its formatting.
    struct Change {
        int from = 0;
        QString removedRaw;
        QString insertedRaw;
        StretchFormat removedFormat;
        StretchFormat insertedFormat;
    };

    DocumentMirror();

    // Follows one notice of `doc`. With `readRemoved` false what was removed is not read.
    // A notice that does not add up (Qt sends a few) is taken as a change of everything.
    Change follow(const QTextDocument *doc, int position, int removed, int added, bool readRemoved);
    // Starts again as a copy of `doc`.
    void reset(const QTextDocument *doc);
    bool inStep(const QTextDocument *doc) const { return characterCount() == doc->characterCount(); }
    // Told before and after work that takes long (turning a big text into a document).
    void setLongWork(std::function<void(bool starting)> hook) { m_longWork = std::move(hook); }

private:
    // While the whole copy has one set of formats it is held as its text alone, which long
    // changes and big files keep in step far more cheaply than a document.
    struct Plain {
        ChunkedText text;
        StretchFormat::Uniform format;
    };

    int characterCount() const;
    // Takes a stretch that replaces [from, to) into the copy.
    void take(int from, int to, const QString &raw, const StretchFormat &format);
    // Turns the text into a document again, for formats the text cannot hold.
    void toDocument();

    QTextDocument m_copy;
    std::optional<Plain> m_plain;
    std::function<void(bool starting)> m_longWork;
};
