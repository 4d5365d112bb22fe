#pragma once
#include <QStringList>

class clsSpellWords;
class CommonWords;

// Spelling suggestions for an unknown word: the dictionary's words at most Reach edits away
// (insertions, deletions, substitutions and swaps of neighbours, each one edit), fewest edits
// first; among equally close words a swap of two neighbours comes first, then the more common
// word, then the alphabet. When no word is that close, the words that sound like it, in the
// same order. Shown with the capitals of the word asked about.
namespace SpellSuggestions {

constexpr int Reach = 2;

QStringList best(const clsSpellWords &words, const QString &word, int count = 5);
QStringList best(const clsSpellWords &words, const QString &word, const CommonWords &common, int count);

} // namespace SpellSuggestions
