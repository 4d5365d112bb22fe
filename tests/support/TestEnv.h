#pragma once
#include "platform/FakePromptService.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <memory>

// Installs a scripted prompt service and a settings store in a temporary folder for one test.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    FakePromptService prompts;
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    QString path(const QString &name) const { return dir.filePath(name); }
};
