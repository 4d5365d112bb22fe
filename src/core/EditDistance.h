#pragma once
#include <QStringView>

// Edit distances between words, for ranking spelling suggestions.
namespace EditDistance {

// The fewest insertions, deletions, substitutions and swaps of two neighbouring characters
// that turn `a` into `b` (Damerau-Levenshtein: a swap counts as one edit, and a swapped pair
// may be edited again).
int damerauLevenshtein(QStringView a, QStringView b);
// Whether `b` is `a` with exactly one pair of differing neighbours swapped.
bool isSwap(QStringView a, QStringView b);

} // namespace EditDistance
