#include <Zelq/ApiProvider/Controller.h>

#include "NotSimulated.h"

#include <Zelq/ApiProvider/ConnectorData.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QStandardItemModel>

namespace Zelq {
namespace ApiProvider {

namespace {
constexpr int kConnectorModelDataRole = Qt::UserRole + 1;
constexpr int kConnectorRole = Qt::UserRole + 2;

void record(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QStringLiteral("api.") + QString::fromLatin1(what), args);
}
} // namespace

QString Controller::getIdentification() { return QStringLiteral("KestrovConnectPortal/1"); }

Controller::Controller(QObject* parent) : CommandHandler(parent)
{
    if (Simulation::Host* host = Simulation::host()) {
        connect(host, &Simulation::Host::apiCommandReceived, this, &Controller::onLocalCommand);
        connect(host, &Simulation::Host::connectorAdded, this, &Controller::addConnector);
    }
}

// A command from a local client (only the simulated host delivers them).
void Controller::onLocalCommand(const QString& name, const QVariantList& args)
{
    record("command", {{QStringLiteral("name"), name}});
    if (name == QLatin1String("showClientWindow"))
        emit showClientWindowCommand(args.value(0, true).toBool());
    else if (name == QLatin1String("callVoicemail"))
        emit callVoicemail();
    else if (name == QLatin1String("communicationAttempt"))
        emit communicationAttempt();
    else if (name == QLatin1String("requestGuestJoinLink"))
        emit requestGuestJoinLink();
    else if (name == QLatin1String("openWebTab"))
        emit openWebTab(args.value(0).toInt(), args.value(1).toString(), args.value(2).toString());
    else if (name == QLatin1String("updateWebTab"))
        emit updateWebTab(QUuid(args.value(0).toString()), args.value(1).toString(), args.value(2).toString());
    else if (name == QLatin1String("closeWebTab"))
        emit closeWebTab(QUuid(args.value(0).toString()));
    else if (name == QLatin1String("initiatingCommunication"))
        emit initiatingCommunication(args.value(0, true).toBool());
    else
        KWO_LOG(4) << "Zelq: local API: unknown command " << name;
}

void Controller::InitializeController() { record("initializeController"); }

bool Controller::Initialize(Zelq::Utils::SharedPointer<Contacts::Contacts>,
                            Sessions::SessionManagerBase* session, Configuration::Config*)
{
    record("initialize");
    Simulation::Host* host = Simulation::host();
    if (!session || (host && !host->data().apiInitializeResult))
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
    Simulation::Host* host = Simulation::host();
    if (type != 1 || !host || !host->data().apiAddInListOffered)
        return nullptr;
    if (!m_Connectors) {
        m_Connectors = new QStandardItemModel(this);
        m_Connectors->setItemRoleNames({{Qt::DisplayRole, "name"},
                                        {kConnectorModelDataRole, "modelData"},
                                        {kConnectorRole, "connector"}});
    }
    return m_Connectors;
}

// Each add-in waits in the list until the user decides on it.
void Controller::addConnector(const QVariantMap& connector)
{
    if (!getModel(1))
        return;
    auto* data = new ConnectorData(connector.value(QStringLiteral("name")).toString(),
                                   connector.value(QStringLiteral("vendor")).toString(),
                                   connector.value(QStringLiteral("description")).toString(),
                                   connector.value(QStringLiteral("version")).toString(), m_Connectors);
    auto* item = new QStandardItem(data->name());
    item->setData(QVariant::fromValue<QObject*>(data), kConnectorModelDataRole);
    item->setData(QVariant::fromValue<QObject*>(data), kConnectorRole);
    connect(data, &ConnectorData::stateChanged, this, [this, data] {
        record("connectorState", {{QStringLiteral("name"), data->name()},
                                  {QStringLiteral("state"), static_cast<int>(data->state())}});
        if (data->state() == ConnectorData::Pending)
            return;
        for (int row = 0; row < m_Connectors->rowCount(); ++row) {
            if (m_Connectors->item(row)->data(kConnectorRole).value<QObject*>() == data) {
                m_Connectors->removeRow(row);
                break;
            }
        }
        data->deleteLater();
    });
    m_Connectors->appendRow(item);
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

void Controller::settingChanged(const QString& key, const QString& value)
{
    m_SettingCache.insert(key, value);
    record("settingChanged", {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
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
