#include "platform/SettingsStore.h"
#include "platform/PlatformMap.h"

#include <QSettings>

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             PlatformMap::settingsOrganisation(),
                                             PlatformMap::settingsApplication()))
{
}

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

static QString address(const QString &section, const QString &key)
{
    return section + '/' + key;
}

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) const
{
    QVariant v = m_settings->value(address(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void SettingsStore::set(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(address(section, key), value);
}

void SettingsStore::sync() { m_settings->sync(); }
