#include "spell/SpellCommands.h"

#include "commands/CommandRegistry.h"
#include "document/Notepad.h"
#include "document/Workspace.h"
#include "platform/PlatformMap.h"
#include "platform/PromptService.h"
#include "platform/Services.h"
#include "spell/SpellUnderliner.h"
#include "spell/clsSpellCheck.h"
#include "spell/clsSpellWords.h"

#include <QAction>
#include <QDir>

namespace SpellCommands {

namespace {

struct Shared {
    std::shared_ptr<const clsSpellWords> words;
    bool holdsWords = false;
};

Shared &state()
{
    static Shared s;
    return s;
}

// Reads the dictionary; a file that is there but is no dictionary is said so once, and gives
// no words, so nothing is questioned or underlined.
bool load(const QString &path)
{
    QString problem;
    Shared &s = state();
    s.words = clsSpellCheck::LoadDict(path, &problem);
    s.holdsWords = s.words->HoldsWords();
    if (problem.isEmpty())
        return true;
    problem[0] = problem[0].toUpper();
    if (!problem.endsWith('.'))
        problem += '.';
    Services::prompts().message("The file " + QDir::toNativeSeparators(path)
                                    + " is not a spelling dictionary, so spelling stays off.\r\n" + problem,
                                Workspace::AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Warning);
    return false;
}

Shared &shared()
{
    if (!state().words)
        load(dictionaryPath());
    return state();
}

void run(const CommandContext &c)
{
    if (!shared().holdsWords) {
        Services::prompts().message("The spelling dictionary holds no words, so the spelling cannot be checked.\r\n"
                                        + QDir::toNativeSeparators(dictionaryPath()),
                                    Workspace::AppTitle, PromptService::Buttons::Ok,
                                    PromptService::Icon::Information);
        return;
    }
    checkSpelling(*c.doc);
}

} // namespace

QString dictionaryPath() { return PlatformMap::dataFile("Spellcheck/SpellWrd.dat"); }

std::shared_ptr<const clsSpellWords> dictionary() { return shared().words; }

bool hasWords() { return shared().holdsWords; }

bool loadDictionary(const QString &path)
{
    const bool ok = load(path);
    SpellUnderliner::refreshAll();
    return ok;
}

void setDictionary(std::shared_ptr<const clsSpellWords> words)
{
    Shared &s = shared();
    s.words = std::move(words);
    s.holdsWords = s.words && s.words->HoldsWords();
    SpellUnderliner::refreshAll();
}

void checkSpelling(Notepad &doc)
{
    auto *checker = doc.findChild<clsSpellCheck *>(QString(), Qt::FindDirectChildrenOnly);
    if (!checker)
        checker = new clsSpellCheck(dictionary(), &doc);
    checker->CheckTextBox(doc.Text1);
}

void registerCommands(CommandRegistry &r)
{
    r.add("mnucheckspelling", CommandTarget::Window, &run);
    r.add("Toolbar3.Spell", CommandTarget::ActiveDocument, &run);
    SpellUnderliner::registerCommands(r);
    r.addWindowHook([](Notepad &doc) {
        if (QAction *a = doc.action("mnucheckspelling"))
            a->setEnabled(shared().holdsWords);
    });
}

} // namespace SpellCommands
