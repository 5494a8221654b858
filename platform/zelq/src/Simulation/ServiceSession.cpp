// The control object's operations on the signed-in session: each a delegation to the
// session server, whose events the open session follows.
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

void Service::closeSession() { m_SessionServer->requestClose(); }
void Service::forceLogout(bool expired) { m_SessionServer->forceLogout(expired); }
void Service::setConfigValue(int key, const QVariant& value) { m_SessionServer->setConfigValue(key, value); }

void Service::enableFeature(const QString& name, bool enabled)
{
    if (!m_SessionServer->enableFeature(name, enabled))
        KWO_LOG(4) << "Zelq: enableFeature: unknown feature " << name;
}

void Service::setCallCenterServiceAssigned(bool assigned)
{
    m_SessionServer->setCallCenterServiceAssigned(assigned);
}
void Service::locationDetected(const QVariantMap& info) { m_SessionServer->detectLocation(info); }
void Service::setSubSessionState(int type, int state) { m_SessionServer->setSubSessionState(type, state); }
void Service::setReconnecting(bool reconnecting) { m_SessionServer->setReconnecting(reconnecting); }
void Service::setPersonalAssistantStatus(bool enabled) { m_SessionServer->setPersonalAssistantStatus(enabled); }
void Service::failAdvancedPresence(bool isDelete) { m_SessionServer->failAdvancedPresence(isDelete); }
void Service::assignService(int type, const QVariantMap& values) { m_SessionServer->assignService(type, values); }
void Service::unassignService(int type) { m_SessionServer->unassignService(type); }
void Service::changeService(int type, const QVariantMap& values) { m_SessionServer->changeService(type, values); }
void Service::setVoicemailSetting(const QString& name, const QVariant& value)
{
    m_SessionServer->setVoicemailSetting(name, value);
}
void Service::setSimultaneousRing(const QVariantMap& values) { m_SessionServer->setSimultaneousRing(values); }
void Service::setAnywhere(const QVariantMap& values) { m_SessionServer->setAnywhere(values); }

void Service::setVoiceMailEnabled(bool enabled) { m_SessionServer->setVoiceMailEnabled(enabled); }
void Service::setSubSessionEnabled(int type, bool enabled)
{
    m_SessionServer->setSubSessionEnabled(type, enabled);
}
void Service::setMyRoomReady(bool ready) { m_SessionServer->setMyRoomReady(ready); }
void Service::setCredentialTypes(const QVariantList& types) { m_SessionServer->setCredentialTypes(types); }
void Service::setLdapCredentials(const QString& user, const QString& password, bool inConfiguration)
{
    m_SessionServer->setLdapCredentials(user, password, inConfiguration);
}
void Service::setDefaultDmUrl(const QString& url) { Setting::Settings::KDefaultDmUrl = url; }
void Service::setVCard(const QString& jid, const QString& confChat) { m_SessionServer->setVCard(jid, confChat); }

void Service::enablePresenceOnDemand()
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->enablePresenceOnDemand();
    else
        KWO_LOG(4) << "Zelq: no open session for presence on demand";
    applied("enablePresenceOnDemand");
}

void Service::setSfbWindowingModel(bool enabled)
{
    m_SessionServer->setSfbWindowingModel(enabled);
    applied("setSfbWindowingModel");
}

void Service::reloadConfiguration()
{
    m_SessionServer->reloadConfiguration();
    applied("reloadConfiguration");
}

void Service::setUpgradeAllowed(bool allowed)
{
    m_SessionServer->setUpgradeAllowed(allowed);
    applied("setUpgradeAllowed");
}

void Service::setBlfControllerAvailable(bool available)
{
    m_SessionServer->setBlfControllerAvailable(available);
    applied("setBlfControllerAvailable");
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

void Service::setExecutives(const QStringList& contacts)
{
    m_SessionServer->setExecutives(contacts);
    applied("setExecutives");
}

void Service::shutDownSession()
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->shutDownSession();
}

} // namespace Simulation
} // namespace Zelq
