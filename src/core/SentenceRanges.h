#pragma once
#include <QList>
#include <QString>

// The sentences of a stretch of text, for reading it aloud one at a time. A sentence ends after
// ".", "!" or "?" (with any closing quotes or brackets) before a blank, and at every line end.
// Blanks around a sentence and stretches holding no letter or digit are left out.
namespace SentenceRanges {

struct Range {
    int start = 0;
    int length = 0;
    bool operator==(const Range &) const = default;
};

QList<Range> split(const QString &text, int from, int to);

} // namespace SentenceRanges
