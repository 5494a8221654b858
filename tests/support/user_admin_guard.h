#pragma once

#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/SystemInfo.h>
#include <sim_part.h>

namespace TestSupport {

// The simulated host's administrator state while it lives; the earlier one comes back.
class UserAdminGuard
{
public:
    explicit UserAdminGuard(bool admin) : m_Old(Zelq::Utils::SystemInfo::isUserAdmin())
    {
        TestSupport::simHost().setUserAdmin(admin);
    }
    ~UserAdminGuard() { TestSupport::simHost().setUserAdmin(m_Old); }
    UserAdminGuard(const UserAdminGuard&) = delete;
    UserAdminGuard& operator=(const UserAdminGuard&) = delete;

private:
    bool m_Old;
};

} // namespace TestSupport
