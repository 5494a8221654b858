#pragma once

// States of the simulated service a test switches on, switched off again when the guard goes,
// also when a check fails half-way. Both are off in a service as it starts.

#include "sim_part.h"
#include "sim_session.h"


#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A feature of the service (session.enableFeature), on for the sessions opened while it lives.
class SimFeatureGuard
{
public:
    explicit SimFeatureGuard(const QString& name, bool on = true) : m_Name(name)
    {
        TestSupport::simSession().enableFeature(m_Name, on);
    }
    ~SimFeatureGuard() { TestSupport::simSession().enableFeature(m_Name, false); }
    SimFeatureGuard(const SimFeatureGuard&) = delete;
    SimFeatureGuard& operator=(const SimFeatureGuard&) = delete;

private:
    QString m_Name;
};

// The session's reconnection, ended when the guard goes.
class SimReconnectingGuard
{
public:
    explicit SimReconnectingGuard(bool reconnecting = true) { TestSupport::simSession().setReconnecting(reconnecting); }
    ~SimReconnectingGuard() { TestSupport::simSession().setReconnecting(false); }
    SimReconnectingGuard(const SimReconnectingGuard&) = delete;
    SimReconnectingGuard& operator=(const SimReconnectingGuard&) = delete;
};

// Call-service sections of the account ("callServices", "simultaneousRing", "anywhere"), which
// outlive sessions, put back as they were when the guard goes.
class AccountSectionGuard
{
public:
    explicit AccountSectionGuard(const QStringList& keys)
    {
        for (const QString& key : keys)
            m_Saved.insert(key, simService()->account()->section(key));
    }
    ~AccountSectionGuard()
    {
        for (auto it = m_Saved.cbegin(); it != m_Saved.cend(); ++it)
            simService()->account()->storeSection(it.key(), it.value());
    }
    AccountSectionGuard(const AccountSectionGuard&) = delete;
    AccountSectionGuard& operator=(const AccountSectionGuard&) = delete;

private:
    QMap<QString, QJsonValue> m_Saved;
};

} // namespace TestSupport
