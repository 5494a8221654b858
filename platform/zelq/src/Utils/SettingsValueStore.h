#pragma once

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QVariant>

namespace Zelq {
namespace Utils {
namespace SettingsValueStore {

// What the live setting values share: one read, one write, one key test.
inline QVariant read(int kind, Databases::UserLocalData* userData, const Setting::SettingKey& key,
                     const QVariant& defaultValue)
{
    return Setting::Settings(kind, userData).value(key, defaultValue);
}

// Written even when it equals the caller's default: other readers may use another default.
template <typename T>
void write(int kind, Databases::UserLocalData* userData, const Setting::SettingKey& key,
           const T& defaultValue, const T& value)
{
    Setting::Settings store(kind, userData);
    if (store.contains(key) && store.value(key, defaultValue).template value<T>() == value)
        return;
    store.setValue(key, value);
}

inline bool concerns(int kind, const Setting::SettingKey& key, int changedType, int changedKey)
{
    return changedType == kind && changedKey == key.getKey();
}

} // namespace SettingsValueStore
} // namespace Utils
} // namespace Zelq
