#pragma once
#include <QString>
#include <memory>

class clsSpellWords;
class CommandRegistry;
class Notepad;

// "&Check Spelling ..." and the Spell toolbar button. Every window's checker shares one
// dictionary, read from the data folder when it is first needed.
namespace SpellCommands {

void registerCommands(CommandRegistry &registry);

// Where the dictionary file is looked for.
QString dictionaryPath();
// The dictionary every checker uses; loaded on first use.
std::shared_ptr<const clsSpellWords> dictionary();
// Whether the shared dictionary holds any words (nothing is questioned without them).
bool hasWords();
// Reads the shared dictionary from `path`. A file that is not a dictionary is said so and
// gives no words (spelling stays off); false then.
bool loadDictionary(const QString &path);
// Replaces the shared dictionary (nullptr: read the file again at next use).
void setDictionary(std::shared_ptr<const clsSpellWords> words);
// Runs the check over the document's text with the window's own checker.
void checkSpelling(Notepad &doc);

} // namespace SpellCommands
