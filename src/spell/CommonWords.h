#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <limits>

// A list of common English words, most frequent first, one a line (Spellcheck/CommonWords.txt
// in the data folder): the rank of a word orders spelling suggestions that are equally close.
class CommonWords {
public:
    static constexpr int Unlisted = std::numeric_limits<int>::max();

    CommonWords() = default;
    // From the file's text; blank lines are skipped and a repeated word keeps its first rank.
    explicit CommonWords(const QByteArray &text);

    // 0 for the most common word; Unlisted for a word not on the list. Case counts: the list
    // holds lower-case words.
    int rank(const QString &word) const { return m_rank.value(word, Unlisted); }
    int size() const { return int(m_rank.size()); }

    static QString path();
    // The list of the data folder, read once through the program's file reader; a missing or
    // unreadable file gives an empty list.
    static const CommonWords &shared();

private:
    QHash<QString, int> m_rank;
};
