#pragma once

// The account's credential kinds and directory (LDAP) credentials on the simulated service for
// a test; at the end the account has no kinds, empty directory credentials and a configuration
// without them, and the client's credentials are what they were.

#include "credentials_guard.h"
#include "sim_part.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Simulation/Service.h>

#include <QVariantList>

namespace TestSupport {

class SimCredentialsGuard
{
public:
    SimCredentialsGuard() : m_Client(service()->client()) {}
    ~SimCredentialsGuard()
    {
        TestSupport::simSession().setCredentialTypes({});
        TestSupport::simSession().setLdapCredentials(QString(), QString(), false);
        TestSupport::simSession().setConfigValue(Zelq::Configuration::KDirectorySync, QVariant());
    }
    SimCredentialsGuard(const SimCredentialsGuard&) = delete;
    SimCredentialsGuard& operator=(const SimCredentialsGuard&) = delete;

    static Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }

private:
    Zelq::Client* m_Client;
    // Put back after the account's values are cleared above.
    CredentialsGuard m_Credentials{m_Client};
};

} // namespace TestSupport
