#pragma once

// The process runs in the given time zone (a TZ value such as "Etc/GMT-2" or "<-0330>3:30")
// while the guard lives; the earlier zone comes back at the end.

#include "env_guard.h"

#include <ctime>
#include <optional>

namespace TestSupport {

class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const QByteArray& zone)
    {
        m_Zone.emplace("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        m_Zone.reset();
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    std::optional<EnvGuard> m_Zone;
};

} // namespace TestSupport
