/*
 * Keeps a live copy of one text setting, read once at construction and refreshed when the settings
 * notifier names its kind and key. Writing goes to the store and not to the copy, so own and
 * foreign changes are announced in the same way.
 */
#include <Zelq/Utils/SettingsValueString.h>

#include "Utils/SettingsValueStore.h"

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

namespace Zelq {
namespace Utils {

SettingsValueString::SettingsValueString(int kind, Setting::SettingKey key, const QString& defaultValue,
                                         Databases::UserLocalData* userData, QObject* parent)
    : QObject(parent), m_Kind(kind), m_Key(key), m_Default(defaultValue), m_UserData(userData)
{
    m_Value = readStored();
    connect(Setting::Settings::getNotifier(), &Setting::SettingsNotifier::settingsChanged, this,
            &SettingsValueString::onSettingsChanged);
}

QString SettingsValueString::value() const { return m_Value; }

QString SettingsValueString::readStored() const
{
    return SettingsValueStore::read(m_Kind, m_UserData, m_Key, m_Default).toString();
}

void SettingsValueString::setValue(const QString& value)
{
    // value() keeps returning the old text until the notifier's signal has been handled.
    SettingsValueStore::write(m_Kind, m_UserData, m_Key, m_Default, value);
}

void SettingsValueString::onSettingsChanged(int type, int key)
{
    if (!SettingsValueStore::concerns(m_Kind, m_Key, type, key))
        return;
    const QString now = readStored();
    // Qt compares a null and an empty string as equal, so a switch between them emits nothing.
    if (now == m_Value)
        return;
    m_Value = now;
    emit valueChanged(now);
}

} // namespace Utils
} // namespace Zelq
