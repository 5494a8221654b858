#pragma once

// Application settings put back (or removed) at the end, after `before` has run (for objects
// that write them when they go, such as a window's destructor).

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QList>
#include <QVariant>

#include <functional>

namespace TestSupport {

class ApplicationSettingGuard
{
public:
    explicit ApplicationSettingGuard(const QList<int>& keys, std::function<void()> before = {})
        : m_Settings(1), m_Before(std::move(before))
    {
        for (int key : keys) {
            const Zelq::Setting::SettingKey settingKey = keyOf(key);
            m_Saved << Saved{settingKey, m_Settings.value(settingKey)};
        }
    }
    ~ApplicationSettingGuard()
    {
        if (m_Before)
            m_Before();
        for (const Saved& saved : m_Saved) {
            if (saved.value.isValid())
                m_Settings.setValue(saved.key, saved.value);
            else
                m_Settings.remove(saved.key);
        }
    }
    ApplicationSettingGuard(const ApplicationSettingGuard&) = delete;
    ApplicationSettingGuard& operator=(const ApplicationSettingGuard&) = delete;

    void set(int key, const QVariant& value) { m_Settings.setValue(keyOf(key), value); }
    QVariant value(int key) const { return m_Settings.value(keyOf(key)); }

private:
    struct Saved
    {
        Zelq::Setting::SettingKey key;
        QVariant value;
    };
    static Zelq::Setting::SettingKey keyOf(int key) { return Zelq::Setting::SettingKey(1, key); }

    Zelq::Setting::Settings m_Settings;
    QList<Saved> m_Saved;
    std::function<void()> m_Before;
};

} // namespace TestSupport
