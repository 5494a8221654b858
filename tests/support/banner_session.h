/*
 * Prepares the simulated service for one test and opens a session on it, then closes that session
 * and resets the service on destruction. The service is a shared single instance, so two of these
 * objects must not overlap: the end of one resets the state the other relies on.
 */
#pragma once

#include "user_setting_guard.h"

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

using TestSupport::UserSettingGuard;

// A freshly loaded account whose sessions get these configuration values and optional objects
// (Service::enableFeature), and one session
// open on it; closed and reset at the end.
class BannerSession
{
public:
    explicit BannerSession(const QMap<int, QVariant>& configuration = {}, const QStringList& features = {})
    {
        // Clears earlier state first; the values and features must then be in place before the
        // session opens.
        service()->reset();
        for (auto it = configuration.constBegin(); it != configuration.constEnd(); ++it)
            service()->setConfigValue(it.key(), it.value());
        for (const QString& feature : features)
            service()->enableFeature(feature, true);
        service()->openTestSession();
    }
    ~BannerSession()
    {
        // The session may be absent by now, for instance when the test closed it itself.
        if (session())
            service()->closeSession();
        // Runs pending deleteLater() deletions now, before the reset, without needing an event
        // loop.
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
