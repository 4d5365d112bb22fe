#pragma once
#include <QString>
#include <memory>

class QSettings;

// Per-user string values addressed by section and key; an absent key gives the caller's default.
class SettingsStore {
public:
    // The user's store (organisation and application "Corvina").
    SettingsStore();
    // A store kept in one INI file, for tests and portable use.
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();

    QString get(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    void set(const QString &section, const QString &key, const QString &value);
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
