/*
 * Saves chosen settings of one store when constructed and writes them back when destroyed, so a
 * test can change them freely in between. Reads and writes share one settings object and build
 * their keys from the same store number; the two derived guards merely fix that number.
 */
#pragma once

// Settings of one store (1 application, 3 install) put back (or removed) at the end, after
// `before` has run (for objects that write them when they go, such as a window's destructor).

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QList>
#include <QVariant>

#include <functional>

namespace TestSupport {

class StoreSettingGuard
{
public:
    StoreSettingGuard(int store, const QList<int>& keys, std::function<void()> before = {})
        : m_Store(store), m_Settings(store), m_Before(std::move(before))
    {
        for (int key : keys) {
            const Zelq::Setting::SettingKey settingKey = keyOf(key);
            // An invalid value here marks a key that had none, which the destructor removes
            // instead of writing.
            m_Saved << Saved{settingKey, m_Settings.value(settingKey)};
        }
    }
    ~StoreSettingGuard()
    {
        // Must run before the loop: whatever it writes to a saved key is then overwritten by the
        // restored value.
        if (m_Before)
            m_Before();
        for (const Saved& saved : m_Saved) {
            if (saved.value.isValid())
                m_Settings.setValue(saved.key, saved.value);
            else
                m_Settings.remove(saved.key);
        }
    }
    // A copy would restore the same settings a second time, at its own end.
    StoreSettingGuard(const StoreSettingGuard&) = delete;
    StoreSettingGuard& operator=(const StoreSettingGuard&) = delete;

    // Does not save the earlier value, so only keys given to the constructor are put back.
    void set(int key, const QVariant& value) { m_Settings.setValue(keyOf(key), value); }
    QVariant value(int key) const { return m_Settings.value(keyOf(key)); }

private:
    struct Saved
    {
        Zelq::Setting::SettingKey key;
        QVariant value;
    };
    Zelq::Setting::SettingKey keyOf(int key) const { return Zelq::Setting::SettingKey(m_Store, key); }

    int m_Store;
    Zelq::Setting::Settings m_Settings;
    QList<Saved> m_Saved;
    std::function<void()> m_Before;
};

class ApplicationSettingGuard : public StoreSettingGuard
{
public:
    explicit ApplicationSettingGuard(const QList<int>& keys, std::function<void()> before = {})
        : StoreSettingGuard(1, keys, std::move(before))
    {
    }
};

class InstallSettingGuard : public StoreSettingGuard
{
public:
    explicit InstallSettingGuard(const QList<int>& keys) : StoreSettingGuard(3, keys) {}
};

} // namespace TestSupport
