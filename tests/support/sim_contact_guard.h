#pragma once

// A contact added to the simulated account for one test, removed again at the guard's end.

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

#include <QString>
#include <QVariantMap>
#include <sim_part.h>

namespace TestSupport {

class SimContactGuard
{
public:
    // properties: further contact properties under their numbers.
    SimContactGuard(const QString& jid, const QString& displayName, QVariantMap properties = {}) : m_Jid(jid)
    {
        properties.insert(QStringLiteral("jid"), jid);
        properties.insert(QStringLiteral("displayName"), displayName);
        TestSupport::simPeople().addContact(properties);
    }
    ~SimContactGuard() { TestSupport::simPeople().removeContact(m_Jid); }
    SimContactGuard(const SimContactGuard&) = delete;
    SimContactGuard& operator=(const SimContactGuard&) = delete;

private:
    QString m_Jid;
};

} // namespace TestSupport
