#include <Zelq/ApiProvider/Controller.h>

#include "NotSimulated.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QStandardItemModel>

namespace Zelq {
namespace ApiProvider {

namespace {
void record(const char* what, const QVariantMap& args = {})
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("api.") + QString::fromLatin1(what), args);
}
} // namespace

Controller::Controller(QObject* parent) : CommandHandler(parent)
{
    if (auto* service = Simulation::Service::instance())
        service->registerApiController(this);
}

void Controller::InitializeController() { record("initializeController"); }

bool Controller::Initialize(Zelq::Utils::SharedPointer<Contacts::Contacts>,
                            Sessions::SessionManagerBase* session, Configuration::Config*)
{
    record("initialize");
    auto* service = Simulation::Service::instance();
    if (!session || (service && !service->apiInitializeResult()))
        return false;
    m_Session = session;
    return true;
}

bool Controller::isInitialized() const { return !m_Session.isNull(); }

void Controller::Uninitialize()
{
    record("uninitialize");
    m_Session.clear();
}

int Controller::serverCount() const
{
    return 0;
}

QAbstractItemModel* Controller::getModel(int type)
{
    auto* service = Simulation::Service::instance();
    if (type != 1 || !service || !service->isApiAddInListOffered())
        return nullptr;
    if (!m_Connectors) {
        m_Connectors = new QStandardItemModel(this);
        m_Connectors->setItemRoleNames({{Qt::DisplayRole, "name"}});
    }
    return m_Connectors;
}

void Controller::clearLogs() { record("clearLogs"); }
void Controller::languageChanged() { ZELQ_NOT_SIMULATED("ApiProvider::Controller::languageChanged"); }

void Controller::onCustomVestoUrlClicked(const QString&)
{
    // The address may carry a portal token: only the fact is recorded.
    record("customVestoUrlClicked");
}

void Controller::onVestoAdvancedAuthenticationEnabled(bool enabled)
{
    m_AdvancedAuthentication = enabled;
    record("vestoAdvancedAuthentication", {{QStringLiteral("enabled"), enabled}});
}

void Controller::onVestoLoginDestroyed()
{
    m_AdvancedAuthentication = false;
    record("vestoLoginDestroyed");
}

void Controller::setSettingCache(const QMap<QString, QString>& settings)
{
    m_SettingCache = settings;
    record("setSettingCache", {{QStringLiteral("count"), settings.size()}});
}

void Controller::updateSettingCacheForDefaultDialService(Actions::Action::Id id)
{
    m_DefaultDialService = id;
    record("defaultDialService", {{QStringLiteral("id"), int(id)}});
}

void Controller::onWebTabOpened(int clientId, const QUuid& tabId, const QString&)
{
    record("webTabOpened", {{QStringLiteral("clientId"), clientId},
                            {QStringLiteral("tabId"), tabId.toString()}});
}

void Controller::guestJoinLinkReceived(const QString&)
{
    // The link admits guests to the user's room: only the fact is recorded.
    record("guestJoinLinkReceived");
}

} // namespace ApiProvider
} // namespace Zelq
