#pragma once

// Puts the usage-statistics singleton's enabled and on flags back when it goes.

#include <Zelq/Utils/GoogleAnalyticsHelper.h>

namespace TestSupport {

class AnalyticsGuard
{
public:
    AnalyticsGuard() : m_Enabled(helper().getEnabled()), m_On(helper().isOn()) {}
    ~AnalyticsGuard()
    {
        helper().setEnabled(m_Enabled);
        helper().setOn(m_On);
    }
    AnalyticsGuard(const AnalyticsGuard&) = delete;
    AnalyticsGuard& operator=(const AnalyticsGuard&) = delete;

    static Zelq::Utils::GoogleAnalyticsHelper& helper()
    {
        return Zelq::Utils::GoogleAnalyticsHelper::getInstance();
    }

private:
    bool m_Enabled;
    bool m_On;
};

} // namespace TestSupport
