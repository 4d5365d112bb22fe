#include "spell/SpellSuggestions.h"

#include "core/EditDistance.h"
#include "spell/CommonWords.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace SpellSuggestions {

QStringList best(const clsSpellWords &words, const QString &word, int count)
{
    return best(words, word, CommonWords::shared(), count);
}

QStringList best(const clsSpellWords &words, const QString &word, const CommonWords &common, int count)
{
    const QString lower = word.toLower();
    struct Ranked {
        int distance;
        bool notSwap;
        int rank;
        QString word;
        bool operator<(const Ranked &o) const
        {
            return std::tie(distance, notSwap, rank, word) < std::tie(o.distance, o.notSwap, o.rank, o.word);
        }
    };
    std::vector<Ranked> ranked;
    auto consider = [&](const QString &w, int reach) {
        if (std::abs(w.size() - lower.size()) > reach || w == lower)
            return;
        const int d = EditDistance::damerauLevenshtein(lower, w);
        if (d <= reach)
            ranked.push_back({d, !EditDistance::isSwap(lower, w), common.rank(w), w});
    };
    for (const QString &w : words.AllWords())
        consider(w, Reach);
    if (ranked.empty())
        if (const std::optional<QStringList> group = words.GetListFromWord(word))
            for (const QString &w : *group)
                consider(w, int(lower.size() + w.size()));
    std::sort(ranked.begin(), ranked.end());
    QStringList out;
    for (const Ranked &r : ranked) {
        if (out.size() == count)
            break;
        const QString shown = clsSpellCheck::capitalisedLike(word, r.word);
        if (!out.contains(shown))
            out << shown;
    }
    return out;
}

} // namespace SpellSuggestions
