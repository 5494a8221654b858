// The control object's operations on the signed-in session that look at the open session (or
// the client) first, and the set-up the session server does not hold: a session without
// signing in, features by name, the built-in configuration URL.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

void Service::openTestSession()
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: openTestSession: no client";
        return;
    }
    SessionBuilder::open(m_Client);
}


void Service::setDefaultDmUrl(const QString& url) { Setting::Settings::KDefaultDmUrl = url; }

void Service::enablePresenceOnDemand()
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->enablePresenceOnDemand();
    else
        KWO_LOG(4) << "Zelq: no open session for presence on demand";
    applied("enablePresenceOnDemand");
}

void Service::setExecutiveModes(const QString& executive, int nameMode, int numberMode)
{
    applied("setExecutiveModes");
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Controllers::ExecutiveHandler* handler = session ? session->getExecutiveHandler() : nullptr;
    const Utils::SharedPointer<Contacts::Contacts> contacts =
        session ? session->contactsManager() : Utils::SharedPointer<Contacts::Contacts>();
    const Utils::SharedPointer<Contacts::IContact> contact = contacts ? contacts->getContactByJid(executive) : nullptr;
    if (!handler || !contact) {
        KWO_LOG(3) << "Zelq: setExecutiveModes: no executive " << executive;
        return;
    }
    m_SessionServer->setExecutiveModes(executive, nameMode, numberMode);
}

void Service::shutDownSession()
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->shutDownSession();
}

} // namespace Simulation
} // namespace Zelq
