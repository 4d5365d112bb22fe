#pragma once

class AddressOpener;
class PrinterService;
class BusyIndicator;
class PromptService;
class SettingsStore;
class SoundPlayer;
class SpeechService;

// The program's one handle on the desktop seam. Tests swap in fakes before creating windows.
class Services {
public:
    static PromptService &prompts();
    static SettingsStore &settings();
    static SoundPlayer &sound();
    static AddressOpener &opener();
    static PrinterService &printer();
    static BusyIndicator &busy();
    static SpeechService &speech();

    // Replaces a service; ownership stays with the caller, nullptr restores the real one.
    static void setPrompts(PromptService *p);
    static void setSettings(SettingsStore *s);
    static void setSound(SoundPlayer *s);
    static void setOpener(AddressOpener *o);
    static void setPrinter(PrinterService *p);
    static void setBusy(BusyIndicator *b);
    static void setSpeech(SpeechService *s);
};
