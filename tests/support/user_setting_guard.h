#pragma once

// One user setting of the session's user, put back (or removed) at the end. `before` runs
// first, for objects that write the setting when they go (a window's destructor).

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QVariant>

#include <functional>

namespace TestSupport {

class UserSettingGuard
{
public:
    UserSettingGuard(Zelq::Sessions::SessionManagerBase* session, int key, std::function<void()> before = {})
        : m_Settings(0, session->userLocalData())
        , m_Key(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(key)))
        , m_Saved(m_Settings.value(m_Key))
        , m_Before(std::move(before))
    {
    }
    ~UserSettingGuard()
    {
        if (m_Before)
            m_Before();
        if (m_Saved.isValid())
            m_Settings.setValue(m_Key, m_Saved);
        else
            m_Settings.remove(m_Key);
    }
    UserSettingGuard(const UserSettingGuard&) = delete;
    UserSettingGuard& operator=(const UserSettingGuard&) = delete;

    void set(const QVariant& value) { m_Settings.setValue(m_Key, value); }
    QVariant value() const { return m_Settings.value(m_Key); }
    void clear() { m_Settings.remove(m_Key); }

private:
    Zelq::Setting::Settings m_Settings;
    Zelq::Setting::SettingKey m_Key;
    QVariant m_Saved;
    std::function<void()> m_Before;
};

} // namespace TestSupport
