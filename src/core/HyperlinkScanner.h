#pragma once
#include "core/TextSource.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// Recognising web and mail addresses in a document's text: which runs get the link format
// (blue, underlined), which word lies under the pointer, and which address a click opens.
// Positions are the editor's (0-based, a line break is CR LF). The per-event scans read only
// the stretch of text around their position through a TextSource.
class HyperlinkScanner {
public:
    struct Range {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Range &) const = default;
    };

    // Key codes that finish a word.
    static constexpr int KeySpace = 32;
    static constexpr int KeyEnter = 13;

    static QColor linkColour() { return QColor(0, 0, 255); }

    // "http:", "www." or "mailto:" at the start (case-sensitive), or an "@" anywhere.
    static bool looksLikeLink(QStringView word);

    // Key release: the word just finished by a blank or Enter, when it looks like a link.
    // `caret` is the caret after the key took effect. The word runs back from the character
    // before the one just typed to the previous blank or LF (after Enter its CR is included).
    // nullopt for other keys or a word that does not qualify. The caller restores the caret.
    static std::optional<Range> finishedWord(const TextSource &text, qsizetype caret, int keyCode);

    // The word around the character `pos` the pointer is nearest to (any word, link or not).
    // Both walks start at pos - 1: the left one stops at a blank, CR or LF, the right one at a
    // blank or CR. So the first character of a word after a blank, the first character of the
    // text and the CR at a line's end give an empty string, while a blank after a word gives
    // that word.
    static QString wordAt(const TextSource &text, qsizetype pos);

    // What a click on `word` opens: "http:"/"mailto:" words as they stand, "www." words as
    // "http://" + word, other words with "@" as "mailto:" + word; otherwise empty (open nothing).
    static QString addressToOpen(QStringView word);

    // Whole-text passes for a new window. Runs starting with `prefix` at the start of a word,
    // up to the next blank or line break.
    static QList<Range> highlightLinks(QStringView text, QStringView prefix);
    // Mail addresses around each "@": from the previous blank or line break; forwards, once a
    // full stop is passed, up to the first character that is not an ASCII letter (so
    // "a@b.co.uk" gives "a@b.co"), and never past a blank or line break. Enclosing "<" ">"
    // are left out. Sorted, without repeats.
    static QList<Range> formatMailAddress(QStringView text);
    // All runs of a new window: formatMailAddress, then highlightLinks for "www.", "http:" and
    // "mailto:" (runs may overlap).
    static QList<Range> creationLinks(QStringView text);
};
