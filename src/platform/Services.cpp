#include "platform/Services.h"
#include "platform/AddressOpener.h"
#include "platform/PrinterService.h"
#include "platform/BusyIndicator.h"
#include "platform/QtPromptService.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "platform/SpeechService.h"

namespace {
PromptService *g_prompts = nullptr;
SettingsStore *g_settings = nullptr;
SoundPlayer *g_sound = nullptr;
AddressOpener *g_opener = nullptr;
PrinterService *g_printer = nullptr;
BusyIndicator *g_busy = nullptr;
SpeechService *g_speech = nullptr;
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

SoundPlayer &Services::sound()
{
    if (g_sound)
        return *g_sound;
    static SoundPlayer real;
    return real;
}

AddressOpener &Services::opener()
{
    if (g_opener)
        return *g_opener;
    static AddressOpener real;
    return real;
}

PrinterService &Services::printer()
{
    if (g_printer)
        return *g_printer;
    static PrinterService real;
    return real;
}

BusyIndicator &Services::busy()
{
    if (g_busy)
        return *g_busy;
    static BusyIndicator real;
    return real;
}

SpeechService &Services::speech()
{
    if (g_speech)
        return *g_speech;
    static SpeechService real;
    return real;
}

void Services::setPrompts(PromptService *p) { g_prompts = p; }
void Services::setSettings(SettingsStore *s) { g_settings = s; }
void Services::setSound(SoundPlayer *s) { g_sound = s; }
void Services::setOpener(AddressOpener *o) { g_opener = o; }
void Services::setPrinter(PrinterService *p) { g_printer = p; }
void Services::setBusy(BusyIndicator *b) { g_busy = b; }
void Services::setSpeech(SpeechService *s) { g_speech = s; }
