#include "spell/SpellSuggestions.h"

#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <algorithm>
#include <vector>

namespace SpellSuggestions {

static int distance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

QStringList best(const clsSpellWords &words, const QString &word, int count)
{
    const std::optional<QStringList> group = words.GetListFromWord(word);
    if (!group)
        return {};
    const QString lower = word.toLower();
    std::vector<std::pair<int, QString>> ranked;
    for (const QString &w : *group)
        ranked.emplace_back(distance(lower, w), w);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &x, const auto &y) {
        return x.first != y.first ? x.first < y.first : x.second.size() < y.second.size();
    });
    QStringList out;
    for (const auto &[d, w] : ranked) {
        if (out.size() == count)
            break;
        const QString shown = clsSpellCheck::capitalisedLike(word, w);
        if (!out.contains(shown))
            out << shown;
    }
    return out;
}

} // namespace SpellSuggestions
