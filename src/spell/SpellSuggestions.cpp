#include "spell/SpellSuggestions.h"

#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <algorithm>
#include <vector>

namespace SpellSuggestions {

// Edits between two words, a swap of neighbours counting as one (the commonest slip).
static int distance(const QString &a, const QString &b)
{
    const size_t w = size_t(b.size()) + 1;
    std::vector<int> d((size_t(a.size()) + 1) * w);
    auto at = [&](qsizetype i, qsizetype j) -> int & { return d[size_t(i) * w + size_t(j)]; };
    for (qsizetype i = 0; i <= a.size(); ++i)
        at(i, 0) = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        at(0, j) = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            int v = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, at(i - 2, j - 2) + 1);
            at(i, j) = v;
        }
    return at(a.size(), b.size());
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
