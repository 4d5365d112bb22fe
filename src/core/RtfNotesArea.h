#pragma once
#include "core/RtfKeptPart.h"

#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

// The notes area at the end of a document: a heading, then the text of each footnote and
// endnote after its label, then the comments. Its paragraphs carry RtfParts' block properties,
// so the writer writes them back into their notes and not as body text.
class RtfNotesArea {
public:
    struct Note {
        RtfKeptPart::Kind kind = RtfKeptPart::Footnote;
        int key = 0;
        QString label;                      // as the anchor shows it
        std::unique_ptr<QTextDocument> doc; // the note's paragraphs as read
    };

    static const QString NotesHeading;    // "Notes"
    static const QString CommentsHeading; // "Comments"

    // Appends the area for `notes` (in reading order) to `doc`; nothing when there are none.
    static void append(QTextDocument *doc, std::vector<Note> &notes);
    // The end of the text before the area (where Ctrl+End takes the caret); -1 when `doc` ends
    // with no area.
    static int bodyEnd(const QTextDocument *doc);
};
