#pragma once

// A contact added to the simulated account for one test, removed again at the guard's end.

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

#include <QString>

namespace TestSupport {

class SimContactGuard
{
public:
    SimContactGuard(const QString& jid, const QString& displayName) : m_Jid(jid)
    {
        simService()->addContact({{"jid", jid}, {"displayName", displayName}});
    }
    ~SimContactGuard() { simService()->removeContact(m_Jid); }
    SimContactGuard(const SimContactGuard&) = delete;
    SimContactGuard& operator=(const SimContactGuard&) = delete;

private:
    QString m_Jid;
};

} // namespace TestSupport
