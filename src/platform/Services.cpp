#include "platform/Services.h"
#include "platform/QtPromptService.h"
#include "platform/SettingsStore.h"

namespace {
PromptService *g_prompts = nullptr;
SettingsStore *g_settings = nullptr;
}

PromptService &Services::prompts()
{
    static QtPromptService real;
    return g_prompts ? *g_prompts : real;
}

SettingsStore &Services::settings()
{
    if (g_settings)
        return *g_settings;
    static SettingsStore real;
    return real;
}

void Services::setPrompts(PromptService *p) { g_prompts = p; }
void Services::setSettings(SettingsStore *s) { g_settings = s; }
