#pragma once

#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QString>

namespace TestSupport {

// The build's default configuration address, set through the simulated service while this
// lives; the earlier one comes back.
class DefaultDmUrlGuard
{
public:
    explicit DefaultDmUrlGuard(const QString& url) : m_Old(Zelq::Setting::Settings::KDefaultDmUrl)
    {
        Zelq::Simulation::Service::instance()->setDefaultDmUrl(url);
    }
    ~DefaultDmUrlGuard() { Zelq::Simulation::Service::instance()->setDefaultDmUrl(m_Old); }
    DefaultDmUrlGuard(const DefaultDmUrlGuard&) = delete;
    DefaultDmUrlGuard& operator=(const DefaultDmUrlGuard&) = delete;

private:
    QString m_Old;
};

} // namespace TestSupport
