#include "support/TestEnv.h"
#include "platform/Services.h"
#include "core/RecoveryStore.h"
#include "spell/PersonalWords.h"

TestEnv::TestEnv()
{
    settings = std::make_unique<SettingsStore>(dir.filePath("settings.ini"));
    // A user who has turned the start-up tips off, so starting a frame asks nothing; the
    // tips' own tests store the choice they need.
    settings->set("StartUp", "ShowTip", "0");
    Services::setPrompts(&prompts);
    Services::setSettings(settings.get());
    Services::setOpener(&opener);
    Services::setSound(&sound);
    Services::setSpeech(&speech);
    printer.outputFile = dir.filePath("printed.pdf");
    Services::setPrinter(&printer);
    Services::setBusy(&busy);
    PersonalWords::setFile(dir.filePath("personal.txt"));
    RecoveryStore::setDefaultFolder(dir.filePath("recovery"));
}

TestEnv::~TestEnv()
{
    Services::setPrompts(nullptr);
    Services::setSettings(nullptr);
    Services::setOpener(nullptr);
    Services::setSound(nullptr);
    Services::setSpeech(nullptr);
    Services::setPrinter(nullptr);
    Services::setBusy(nullptr);
    PersonalWords::setFile(dir.filePath("gone/personal.txt"));  // never the user's own list
    RecoveryStore::setDefaultFolder(dir.filePath("gone/recovery"));
}
