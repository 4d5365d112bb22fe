#include "core/EditDistance.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace EditDistance {

int damerauLevenshtein(QStringView a, QStringView b)
{
    // Lowrance and Wagner's table, with a border row and column of "infinity" at index 0.
    const int m = int(a.size()), n = int(b.size());
    const int inf = m + n + 1;
    const int w = n + 2;
    std::vector<int> d(size_t(m + 2) * size_t(w));
    auto at = [&](int i, int j) -> int & { return d[size_t(i) * size_t(w) + size_t(j)]; };
    at(0, 0) = inf;
    for (int i = 0; i <= m; ++i) {
        at(i + 1, 0) = inf;
        at(i + 1, 1) = i;
    }
    for (int j = 0; j <= n; ++j) {
        at(0, j + 1) = inf;
        at(1, j + 1) = j;
    }
    // The last row of `a` holding each character met so far (words are short: a list will do).
    std::vector<std::pair<char16_t, int>> lastRow;
    auto rowOf = [&](char16_t c) {
        for (const auto &[ch, row] : lastRow)
            if (ch == c)
                return row;
        return 0;
    };
    for (int i = 1; i <= m; ++i) {
        int lastMatchCol = 0;
        for (int j = 1; j <= n; ++j) {
            const int k = rowOf(b[j - 1].unicode());
            const int l = lastMatchCol;
            int cost = 1;
            if (a[i - 1] == b[j - 1]) {
                cost = 0;
                lastMatchCol = j;
            }
            at(i + 1, j + 1) = std::min({at(i, j) + cost, at(i + 1, j) + 1, at(i, j + 1) + 1,
                                         at(k, l) + (i - k - 1) + 1 + (j - l - 1)});
        }
        const char16_t c = a[i - 1].unicode();
        auto it = std::find_if(lastRow.begin(), lastRow.end(), [c](const auto &p) { return p.first == c; });
        if (it == lastRow.end())
            lastRow.emplace_back(c, i);
        else
            it->second = i;
    }
    return at(m + 1, n + 1);
}

bool isSwap(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a[i] != a[i + 1]
           && a.mid(i + 2) == b.mid(i + 2);
}

} // namespace EditDistance
