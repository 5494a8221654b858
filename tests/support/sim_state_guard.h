#pragma once

// States of the simulated service a test switches on, switched off again when the guard goes,
// also when a check fails half-way. Both are off in a service as it starts.

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

#include <QString>

namespace TestSupport {

// A feature of the service (Service::enableFeature), on for the sessions opened while it lives.
class SimFeatureGuard
{
public:
    explicit SimFeatureGuard(const QString& name, bool on = true) : m_Name(name)
    {
        simService()->enableFeature(m_Name, on);
    }
    ~SimFeatureGuard() { simService()->enableFeature(m_Name, false); }
    SimFeatureGuard(const SimFeatureGuard&) = delete;
    SimFeatureGuard& operator=(const SimFeatureGuard&) = delete;

private:
    QString m_Name;
};

// The session's reconnection, ended when the guard goes.
class SimReconnectingGuard
{
public:
    explicit SimReconnectingGuard(bool reconnecting = true) { simService()->setReconnecting(reconnecting); }
    ~SimReconnectingGuard() { simService()->setReconnecting(false); }
    SimReconnectingGuard(const SimReconnectingGuard&) = delete;
    SimReconnectingGuard& operator=(const SimReconnectingGuard&) = delete;
};

} // namespace TestSupport
