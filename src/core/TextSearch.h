#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

// What a Find or Replace looks for.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;  // letters and digits on neither side of the match
    bool up = false;         // towards the start of the text
};

// Text search without widgets: matches in one paragraph's text, and the wrap-around of a
// search that runs off one end of the document.
namespace TextSearch {

// True when `what` occurs at `pos` of `text` under `options` (case, whole word).
bool matchesAt(QStringView text, qsizetype pos, QStringView what, const SearchOptions &options);
// The first match at or after `from` (up: the last one ending at or before `from`), or -1.
qsizetype indexIn(QStringView text, QStringView what, qsizetype from, const SearchOptions &options);
// Every match of `what` in `text`, left to right, none overlapping the one before.
QList<qsizetype> matches(QStringView text, QStringView what, const SearchOptions &options);

struct Hit {
    int position = -1;     // -1: not found anywhere
    bool wrapped = false;  // found only after going round from the other end
};
// One search step from the selection [selStart, selEnd): down from its end, up from its start;
// when that finds nothing, once more from the other end of the text (length `textLength`).
// `find(from)` searches from `from` in the direction of `options` and returns a position or -1.
Hit findWrapping(const std::function<int(int from)> &find, int selStart, int selEnd, int textLength,
                 const SearchOptions &options);

} // namespace TextSearch
