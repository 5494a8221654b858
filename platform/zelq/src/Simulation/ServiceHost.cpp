// The control object's host answers: each a delegation to the host part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/Host.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

void Service::failInitialize() { m_Host->failInitialize(); }
void Service::setUserAdmin(bool admin) { m_Host->setUserAdmin(admin); }
void Service::setRunningElevated(bool elevated) { m_Host->setRunningElevated(elevated); }
void Service::setElevatedStartResult(bool result) { m_Host->setElevatedStartResult(result); }
void Service::setWow64(bool wow64) { m_Host->setWow64(wow64); }
void Service::setWindowsSeven(bool seven) { m_Host->setWindowsSeven(seven); }
void Service::setUpdaterResult(bool started, int exitCode) { m_Host->setUpdaterResult(started, exitCode); }
void Service::setUpdaterApplicationState(int state) { m_Host->setUpdaterApplicationState(state); }
void Service::setNetworkAvailable(bool available) { m_Host->setNetworkAvailable(available); }
void Service::setDesktopVisible(bool visible) { m_Host->setDesktopVisible(visible); }
void Service::clickNonClientArea(qint64 wid) { m_Host->clickNonClientArea(wid); }
void Service::setSleeping(bool sleeping) { m_Host->setSleeping(sleeping); }
void Service::setSmartCard(int state) { m_Host->setSmartCard(state, {}, true); }
void Service::setSmartCard(int state, const QVariantList& certificates)
{
    m_Host->setSmartCard(state, certificates, false);
}
void Service::failKeyStorage(int keyType) { m_Host->failKeyStorage(keyType); }
void Service::setApiInitializeResult(bool result) { m_Host->setApiInitializeResult(result); }
void Service::setApiAddInListOffered(bool offered) { m_Host->setApiAddInListOffered(offered); }
void Service::apiCommand(const QString& name, const QVariantList& args) { m_Host->apiCommand(name, args); }
void Service::addConnector(const QString& name, const QString& vendor, const QString& description,
                           const QString& version)
{
    m_Host->addConnector({{QStringLiteral("name"), name},
                          {QStringLiteral("vendor"), vendor},
                          {QStringLiteral("description"), description},
                          {QStringLiteral("version"), version}});
}
void Service::addInstalledConnector(const QVariantMap& connector) { m_Host->installConnector(connector); }
void Service::setConnector(const QString& id, const QVariantMap& changes) { m_Host->setConnector(id, changes); }
void Service::removeConnector(const QString& id) { m_Host->removeConnector(id); }
void Service::setAnalyticsEnabled(bool enabled) { m_Host->setAnalyticsEnabled(enabled); }
void Service::setPendingAnalyticsPosts(int posts) { m_Host->setPendingAnalyticsPosts(posts); }
void Service::finishAnalyticsPost() { m_Host->finishAnalyticsPost(); }
void Service::setUrlOpener(std::function<bool(const QUrl&)> opener) { m_Host->setUrlOpener(std::move(opener)); }
void Service::setSoundOutputAvailable(bool available)
{
    m_Host->setSoundOutputAvailable(available);
    applied("setSoundOutputAvailable");
}

bool Service::highlightToCall(const QString& text, bool confirmationRequired)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    const bool hasController = session && session->getShortcutDialController();
    applied("highlightToCall");
    if (!hasController) {
        KWO_LOG(3) << "Zelq: highlightToCall: no shortcut-dial controller";
        return false;
    }
    return m_Host->highlightToCall(text, confirmationRequired);
}

bool Service::requestLyncCall(const QString& jid)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    const bool hasLync = session && session->lyncController();
    applied("requestLyncCall");
    if (!hasLync) {
        KWO_LOG(3) << "Zelq: requestLyncCall: no desktop-phone integration";
        return false;
    }
    return m_Host->requestLyncCall(jid);
}

} // namespace Simulation
} // namespace Zelq
