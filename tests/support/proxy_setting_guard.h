/*
 * Reads the values under keys 0 to 4 at construction, lets a test change or remove them, and
 * restores them at destruction. The index in m_Saved is the key, so its size also bounds the
 * clearing and restoring loops.
 */
#pragma once

// Proxy settings (store type 2) put back, or removed, when it goes.

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QList>
#include <QVariant>

namespace TestSupport {

class ProxySettingGuard
{
public:
    ProxySettingGuard() : m_Settings(2)
    {
        for (int key = 0; key <= 4; ++key)
            m_Saved << m_Settings.value(keyOf(key));
    }
    ~ProxySettingGuard()
    {
        for (int key = 0; key < m_Saved.size(); ++key) {
            // A key that read as an invalid QVariant is removed rather than written back.
            if (m_Saved.at(key).isValid())
                m_Settings.setValue(keyOf(key), m_Saved.at(key));
            else
                m_Settings.remove(keyOf(key));
        }
    }
    ProxySettingGuard(const ProxySettingGuard&) = delete;
    ProxySettingGuard& operator=(const ProxySettingGuard&) = delete;

    // Keep key within 0 to 4: others are written too, but neither cleared nor restored.
    void set(int key, const QVariant& value) { m_Settings.setValue(keyOf(key), value); }
    void clear()
    {
        for (int key = 0; key < m_Saved.size(); ++key)
            m_Settings.remove(keyOf(key));
    }

private:
    static Zelq::Setting::SettingKey keyOf(int key) { return Zelq::Setting::SettingKey(2, key); }

    Zelq::Setting::Settings m_Settings;
    QList<QVariant> m_Saved;
};

} // namespace TestSupport
