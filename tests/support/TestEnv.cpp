#include "support/TestEnv.h"
#include "platform/Services.h"

TestEnv::TestEnv()
{
    settings = std::make_unique<SettingsStore>(dir.filePath("settings.ini"));
    Services::setPrompts(&prompts);
    Services::setSettings(settings.get());
}

TestEnv::~TestEnv()
{
    Services::setPrompts(nullptr);
    Services::setSettings(nullptr);
}
