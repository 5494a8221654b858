/*
 * Simulates the local API through which other programs drive the client. The simulated host sends
 * commands and connector changes as signals: commands become this class's own signals, and
 * connector changes go into two item models, one for add-ins awaiting a decision and one for
 * installed connectors. Both models are created on first request, so the handlers have to cope
 * with their absence. Several other methods only record a request or keep a value.
 */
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
// Both roles give the same connector object, under the names modelData and connector.
constexpr int kConnectorModelDataRole = Qt::UserRole + 1;
constexpr int kConnectorRole = Qt::UserRole + 2;
// The installed connectors' model gives the connector object under this role.
constexpr int kInstalledConnectorRole = 362;

// Prefixes the name, so that "command" is recorded as "api.command".
void record(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QStringLiteral("api.") + QString::fromLatin1(what), args);
}
} // namespace

QString Controller::getIdentification() { return QStringLiteral("KestrovConnectPortal/1"); }

Controller::Controller(QObject* parent) : CommandHandler(parent)
{
    // Without a simulated host nothing is connected, and no commands or connectors arrive by
    // signal.
    if (Simulation::Host* host = Simulation::host()) {
        connect(host, &Simulation::Host::apiCommandReceived, this, &Controller::onLocalCommand);
        connect(host, &Simulation::Host::connectorAdded, this, &Controller::addConnector);
        connect(host, &Simulation::Host::connectorInstalled, this, &Controller::installConnector);
        connect(host, &Simulation::Host::installedConnectorChanged, this, &Controller::updateInstalledConnector);
        connect(host, &Simulation::Host::connectorRemoved, this, &Controller::removeInstalledConnector);
    }
}

// A command from a local client (only the simulated host delivers them).
void Controller::onLocalCommand(const QString& name, const QVariantList& args)
{
    // Only the name is recorded, not the arguments. Missing arguments fall back to defaults below:
    // with an empty list showClientWindow passes true, and openWebTab passes 0 and two empty
    // strings.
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
    // A refusal leaves m_Session alone, so isInitialized() answers as it did before.
    if (!session || (host && !host->data().apiInitializeResult))
        return false;
    m_Session = session;
    // Matters only if the installed model already exists; otherwise installedConnectors() fills it
    // when it is first requested.
    syncInstalledConnectors();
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
    // Type 0, the installed list, is available even without a host. Type 1, the waiting add-ins,
    // needs a host that offers the list, and other types give null.
    if (type == 0)
        return installedConnectors();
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
    // This call also creates m_Connectors, which is used below; an add-in is dropped when the list
    // is not offered.
    if (!getModel(1))
        return;
    // The model is the parent, so an add-in that is never decided on goes away with it.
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
        // Pending is not a decision, so the entry stays in the list.
        if (data->state() == ConnectorData::Pending)
            return;
        // Searched by object, because row numbers shift as other add-ins leave the list.
        for (int row = 0; row < m_Connectors->rowCount(); ++row) {
            if (m_Connectors->item(row)->data(kConnectorRole).value<QObject*>() == data) {
                m_Connectors->removeRow(row);
                break;
            }
        }
        // Deleted later because this runs inside the object's own signal. The row goes first, so
        // the model no longer hands the object out.
        data->deleteLater();
    });
    m_Connectors->appendRow(item);
}

QStandardItemModel* Controller::installedConnectors()
{
    if (!m_Installed) {
        m_Installed = new QStandardItemModel(this);
        m_Installed->setItemRoleNames({{Qt::DisplayRole, "name"}, {kInstalledConnectorRole, "connector"}});
        // Needs m_Installed to be set already, as the sync returns at once while it is null.
        syncInstalledConnectors();
    }
    return m_Installed;
}

namespace {
// The row must exist, because the item is used without a null check.
ConnectorData* installedAt(const QStandardItemModel* model, int row)
{
    return qobject_cast<ConnectorData*>(model->item(row)->data(kInstalledConnectorRole).value<QObject*>());
}
} // namespace

// The host's list is the truth: connectors it no longer has go, new ones come.
void Controller::syncInstalledConnectors()
{
    Simulation::Host* host = Simulation::host();
    if (!m_Installed || !host)
        return;
    QStringList known;
    for (const QVariantMap& connector : host->data().installedConnectors)
        known << connector.value(QStringLiteral("id")).toString();
    // Runs backwards because a removal shifts the rows after it: of rows 0 to 2, removing 1 turns
    // row 2 into row 1, which has already been checked.
    for (int row = m_Installed->rowCount() - 1; row >= 0; --row)
        if (!known.contains(installedAt(m_Installed, row)->objectName()))
            removeInstalledConnector(installedAt(m_Installed, row)->objectName());
    // installConnector() skips ids already listed, so those connectors keep their object and
    // state.
    for (const QVariantMap& connector : host->data().installedConnectors)
        installConnector(connector);
}

void Controller::installConnector(const QVariantMap& connector)
{
    // Nothing is stored before the model exists; the first sync reads the host's whole list
    // instead.
    if (!m_Installed)
        return;
    const QString id = connector.value(QStringLiteral("id")).toString();
    // The id, kept as the object's name, is the key. A connector with a known id is ignored here,
    // and changes to it go through updateInstalledConnector().
    for (int row = 0; row < m_Installed->rowCount(); ++row)
        if (installedAt(m_Installed, row)->objectName() == id)
            return;
    auto* data = new ConnectorData(connector.value(QStringLiteral("name")).toString(),
                                   connector.value(QStringLiteral("vendor")).toString(),
                                   connector.value(QStringLiteral("description")).toString(),
                                   connector.value(QStringLiteral("version")).toString(), m_Installed);
    data->setObjectName(id);
    // Written to the fields directly and before the slot below is connected, so the starting
    // values are neither announced nor recorded as the user's decision.
    data->m_Vesto = connector.value(QStringLiteral("vesto")).toBool();
    data->m_Connected = connector.value(QStringLiteral("connected")).toBool();
    // A connector that arrives without a state gets state 1.
    data->m_State = ConnectorData::State(connector.value(QStringLiteral("state"), 1).toInt());
    // What the user decides is passed on to the connector; the host's own changes are not.
    connect(data, &ConnectorData::stateChanged, this, [this, data] {
        if (!m_ApplyingHost)
            record("installedConnectorState", {{QStringLiteral("id"), data->objectName()},
                                               {QStringLiteral("state"), static_cast<int>(data->state())}});
    });
    auto* item = new QStandardItem(data->name());
    item->setData(QVariant::fromValue<QObject*>(data), kInstalledConnectorRole);
    m_Installed->appendRow(item);
}

// Applies a host change to the connector with this id; an unknown id or a missing model changes
// nothing.
void Controller::updateInstalledConnector(const QString& id, const QVariantMap& connector)
{
    for (int row = 0; m_Installed && row < m_Installed->rowCount(); ++row) {
        ConnectorData* data = installedAt(m_Installed, row);
        if (data->objectName() != id)
            continue;
        // Has to stay set across the setters, since the slot from installConnector() runs inside
        // setState() and reads it to tell the host's change from the user's.
        m_ApplyingHost = true;
        // A key that is absent falls back to the present value, which the setter ignores. An
        // update holding only "connected" therefore leaves the state as it is.
        data->setState(ConnectorData::State(connector.value(QStringLiteral("state"), int(data->state())).toInt()));
        data->setConnected(connector.value(QStringLiteral("connected"), data->isConnected()).toBool());
        m_ApplyingHost = false;
        return;
    }
}

void Controller::removeInstalledConnector(const QString& id)
{
    for (int row = 0; m_Installed && row < m_Installed->rowCount(); ++row) {
        ConnectorData* data = installedAt(m_Installed, row);
        if (data->objectName() != id)
            continue;
        m_Installed->removeRow(row);
        // Removing the row destroys the item but not the connector, which is a child of the model
        // and would otherwise stay until the model goes.
        data->deleteLater();
        return;
    }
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
    // Holds until changed here again or until onVestoLoginDestroyed() clears it.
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
    // Replaces the whole cache, while settingChanged() writes a single key. The record gets only
    // the number of settings.
    m_SettingCache = settings;
    record("setSettingCache", {{QStringLiteral("count"), settings.size()}});
}

void Controller::settingChanged(const QString& key, const QString& value)
{
    // Adds the key or overwrites its earlier value.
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
    // The ids are enough to match a later update or close command to the tab; the string argument
    // is left out of the record.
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
