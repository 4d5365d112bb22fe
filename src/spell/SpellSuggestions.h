#pragma once
#include <QStringList>

class clsSpellWords;

// The dictionary's words that sound like an unknown one, closest spelling first.
namespace SpellSuggestions {
QStringList best(const clsSpellWords &words, const QString &word, int count = 5);
}
