/*
 * Keeps a live copy of one boolean setting and signals when it changes. setValue() writes to the
 * store alone; the copy follows when the settings notifier reports the same kind and key, so
 * changes made elsewhere take the same path.
 */
#include <Zelq/Utils/SettingsValueBool.h>

#include "Utils/SettingsValueStore.h"

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

namespace Zelq {
namespace Utils {

SettingsValueBool::SettingsValueBool(int kind, Setting::SettingKey key, bool defaultValue,
                                     Databases::UserLocalData* userData, QObject* parent)
    : QObject(parent), m_Kind(kind), m_Key(key), m_Default(defaultValue), m_UserData(userData)
{
    // Read before connecting, so value() is valid from the start and construction emits nothing.
    m_Value = readStored();
    connect(Setting::Settings::getNotifier(), &Setting::SettingsNotifier::settingsChanged, this,
            &SettingsValueBool::onSettingsChanged);
}

// Takes the kind from the key itself.
SettingsValueBool::SettingsValueBool(Setting::SettingKey key, bool defaultValue,
                                     Databases::UserLocalData* userData, QObject* parent)
    : SettingsValueBool(key.getType(), key, defaultValue, userData, parent)
{
}

bool SettingsValueBool::value() const { return m_Value; }

bool SettingsValueBool::readStored() const
{
    return SettingsValueStore::read(m_Kind, m_UserData, m_Key, m_Default).toBool();
}

void SettingsValueBool::setValue(bool value)
{
    // m_Value is left alone here and follows in onSettingsChanged().
    SettingsValueStore::write(m_Kind, m_UserData, m_Key, m_Default, value);
}

void SettingsValueBool::onSettingsChanged(int type, int key)
{
    if (!SettingsValueStore::concerns(m_Kind, m_Key, type, key))
        return;
    const bool now = readStored();
    // A write that leaves the value the same is not announced.
    if (now == m_Value)
        return;
    m_Value = now;
    emit valueChanged(now);
}

} // namespace Utils
} // namespace Zelq
