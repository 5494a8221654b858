#pragma once

#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/SystemInfo.h>

namespace TestSupport {

// The simulated host's administrator state while it lives; the earlier one comes back.
class UserAdminGuard
{
public:
    explicit UserAdminGuard(bool admin) : m_Old(Zelq::Utils::SystemInfo::isUserAdmin())
    {
        Zelq::Simulation::Service::instance()->setUserAdmin(admin);
    }
    ~UserAdminGuard() { Zelq::Simulation::Service::instance()->setUserAdmin(m_Old); }
    UserAdminGuard(const UserAdminGuard&) = delete;
    UserAdminGuard& operator=(const UserAdminGuard&) = delete;

private:
    bool m_Old;
};

} // namespace TestSupport
