#pragma once
#include "support/FakeAddressOpener.h"
#include "support/FakePrinterService.h"
#include "support/FakeBusyIndicator.h"
#include "support/FakePromptService.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeechService.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <memory>

// Installs a scripted prompt service, a settings store in a temporary folder, and an address
// opener and sound player that only record, and a printer that writes a PDF file, so no test
// opens a browser, plays a sound, speaks or prints on paper; long operations are recorded as well.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    FakePromptService prompts;
    FakeAddressOpener opener;
    FakeSoundPlayer sound;
    FakeSpeechService speech;  // a test that reads aloud otherwise sets its own after this
    FakeBusyIndicator busy;
    QTemporaryDir dir;
    FakePrinterService printer;   // prints to path("printed.pdf")
    std::unique_ptr<SettingsStore> settings;
    QString path(const QString &name) const { return dir.filePath(name); }
};
