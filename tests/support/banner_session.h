#pragma once

#include <Zelq/Client.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QStringList>
#include <QVariant>

// Puts a user setting of the session's user back as it found it.
class UserSettingGuard
{
public:
    UserSettingGuard(Zelq::Sessions::SessionManagerBase* session, Zelq::Setting::UserKey key)
        : m_Settings(0, session->userLocalData()), m_Key(key), m_Saved(m_Settings.value(m_Key))
    {
    }
    ~UserSettingGuard()
    {
        if (m_Saved.isValid())
            m_Settings.setValue(m_Key, m_Saved);
        else
            m_Settings.remove(m_Key);
    }
    UserSettingGuard(const UserSettingGuard&) = delete;
    UserSettingGuard& operator=(const UserSettingGuard&) = delete;
    void set(const QVariant& value) { m_Settings.setValue(m_Key, value); }
    void clear() { m_Settings.remove(m_Key); }

private:
    Zelq::Setting::Settings m_Settings;
    Zelq::Setting::SettingKey m_Key;
    QVariant m_Saved;
};

// A freshly loaded account whose sessions get these configuration values and optional objects
// (Service::enableFeature), and one session
// open on it; closed and reset at the end.
class BannerSession
{
public:
    explicit BannerSession(const QMap<int, QVariant>& configuration = {}, const QStringList& features = {})
    {
        service()->reset();
        for (auto it = configuration.constBegin(); it != configuration.constEnd(); ++it)
            service()->setConfigValue(it.key(), it.value());
        for (const QString& feature : features)
            service()->enableFeature(feature, true);
        service()->openTestSession();
    }
    ~BannerSession()
    {
        if (session())
            service()->closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        service()->reset();
    }
    BannerSession(const BannerSession&) = delete;
    BannerSession& operator=(const BannerSession&) = delete;

    static Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }
    Zelq::Sessions::SessionManagerBase* session() const
    {
        Zelq::Client* client = service()->client();
        return client ? client->currentSession() : nullptr;
    }
};
