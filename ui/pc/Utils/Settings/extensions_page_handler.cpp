/*
 * Builds the extension sections of the settings page and keeps their rows in step with the data
 * behind them. populateSection() picks the work by section type: Outlook switches bound to user
 * settings, a one-time default for the connector permission, or a list of connectors taken from
 * the controller's model. In the list, a switch and its detail labels are linked to their
 * connector through m_RowConnectors. User changes go from row to connector along that link, and
 * connector signals lead back to the rows, whose texts getDescriptionText() produces.
 */
#include "Utils/Settings/extensions_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/ApiProvider/ConnectorData.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QAbstractItemModel>

namespace Utils {
namespace Settings {

namespace {

using Zelq::ApiProvider::ConnectorData;

// The model's role that gives a row's connector.
constexpr int kConnectorRole = 362;
// Compared with ConnectorData::state() and cast to ConnectorData::State, so both numbers have to
// agree with that enumeration.
constexpr int kEnabledState = 1;
constexpr int kDisabledState = 2;

} // namespace

ExtensionsPageHandler::ExtensionsPageHandler(QObject* apiProviderController, QObject* parent)
    : PageContentProvider(parent)
    , m_ApiProviderController(qobject_cast<Zelq::ApiProvider::Controller*>(apiProviderController))
{
    // A null argument or an object of another type leaves the controller null and no model is set;
    // populateConnectorList() then adds no rows.
    if (m_ApiProviderController)
        m_ExtensionsModel = m_ApiProviderController->getModel(0);
}

void ExtensionsPageHandler::setActive(bool active) { PageContentProvider::setActive(active); }

void ExtensionsPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                            QObject* parent)
{
    // The first session found is kept. A later configuration does not replace it while it is set.
    if (!m_SessionMgr)
        m_SessionMgr = config.getSession();
    GUARD_RETURN(section);
    switch (section->getType()) {
    case SettingsSectionType::PluginIntegrationSettings:
        populateOutlookSettings(section, parent);
        // The add-in step adds no rows of its own.
        GUARD_RETURN(m_SessionMgr);
        break;
    case SettingsSectionType::ExtensionSettings: populateConnectorPermission(); break;
    case SettingsSectionType::ManageExtensions: populateConnectorList(section, parent); break;
    default: KWO_LOG(4) << "false failed. Returning from failed assertion"; break;
    }
}

// Makes a switch tied in both directions to a boolean user setting that is off by default. Uses
// m_SessionMgr unchecked, so the caller has to test it first, as populateOutlookSettings() does.
SettingsItem* ExtensionsPageHandler::makeOutlookSwitch(SettingsItemTextId::Value textId, int userKey,
                                                       QObject* parent)
{
    const Zelq::Setting::SettingKey key(0, userKey);
    Zelq::Databases::UserLocalData* user = m_SessionMgr->userLocalData();
    const bool on = Zelq::Setting::Settings(0, user).value(key, false, false).toBool();
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // Set before the connections below, so that showing the stored value does not write it back.
    item->setOn(on);
    // Belongs to the handler and not to the row. It carries a change of the setting to the switch
    // and a change of the switch to the setting.
    auto* value = new Zelq::Utils::SettingsValueBool(key, on, user, this);
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    return item;
}

void ExtensionsPageHandler::populateOutlookSettings(SettingsSection* section, QObject* parent)
{
    using namespace Zelq::Configuration;
    GUARD_RETURN(m_SessionMgr);
    // Without the mail add-in's controller the rows have nothing to switch.
    if (!m_SessionMgr->outlookController())
        return;
    const Config* config = m_SessionMgr->config();
    GUARD_RETURN(config);
    if (configFlag(config, KOutlookContactSearch))
        section->addItem(makeOutlookSwitch(SettingsItemTextId::EnableOutlookContactSearch,
                                           Zelq::Setting::UserKey::OutlookContactSearch, parent));
    // The calendar also needs presence to be enabled, unlike the contact search above, which
    // depends on its own flag alone.
    if (configFlag(config, KOutlookCalendar) && configFlag(config, KPresenceEnabled))
        section->addItem(makeOutlookSwitch(SettingsItemTextId::EnableOutlookCalendar,
                                           Zelq::Setting::UserKey::OutlookCalendar, parent));
}

// Adds no rows. It writes a starting value for the allowed connectors, and does so when connectors
// are allowed, the configuration says "all" and nothing is stored yet. Once "first-party" or any
// other text is stored, later calls leave it alone.
void ExtensionsPageHandler::populateConnectorPermission()
{
    using namespace Zelq::Configuration;
    GUARD_RETURN(m_SessionMgr);
    const Config* config = m_SessionMgr->config();
    Zelq::Setting::Settings application(1);
    const Zelq::Setting::SettingKey allowedKey(Zelq::Setting::ApplicationKey::ConnectorsAllowed);
    const Zelq::Setting::SettingKey connectorsKey(Zelq::Setting::ApplicationKey::api_provider_allow_connectors);
    // A stored choice wins; the configuration flag is just the default for when there is none.
    // populateConnectorList() decides by the same rule.
    const bool allowed = application.value(allowedKey, configFlag(config, KApiNeedsServer), false).toBool();
    if (allowed && config && config->value(KApiAllowedConnectors).toString() == QLatin1String("all")
        && application.value(connectorsKey, QString(), false).toString().isEmpty())
        application.setValue(connectorsKey, QStringLiteral("first-party"));
}

void ExtensionsPageHandler::populateConnectorList(SettingsSection* section, QObject* parent)
{
    using namespace Zelq::Configuration;
    // Without a session the default is "not allowed", so the list then depends on a stored
    // setting.
    const bool allowedByDefault = m_SessionMgr && configFlag(m_SessionMgr->config(), KApiNeedsServer);
    const bool allowed = Zelq::Setting::Settings(1)
                             .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::ConnectorsAllowed),
                                    allowedByDefault, false)
                             .toBool();
    if (!allowed || !m_ExtensionsModel)
        return;
    // The help text and the column both have to exist before extensionsAdded() runs, as it fills
    // the column and may refresh the help text.
    m_HelpText = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::ManageExtensionsHelpText, parent);
    section->addItem(m_HelpText);
    m_ConnectorsColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::ConnectorName, parent);
    section->addItem(m_ConnectorsColumn);
    // The first fill uses the same slot as later insertions. Three rows give the range 0 to 2; an
    // empty model gives 0 to -1, for which the loop does not run.
    extensionsAdded(QModelIndex(), 0, m_ExtensionsModel->rowCount() - 1);
    // A section populated again keeps the one connection.
    connect(m_ExtensionsModel.data(), &QAbstractItemModel::rowsInserted, this,
            &ExtensionsPageHandler::extensionsAdded, Qt::UniqueConnection);
}

// Links a row to its connector twice: as a dynamic property that can be read by name from outside,
// and in the map that connectorOf() searches.
void ExtensionsPageHandler::markConnectorRow(SettingsItem* row, ConnectorData* connector)
{
    row->setProperty("connector", QVariant::fromValue<QObject*>(connector));
    m_RowConnectors.insert(row, connector);
    // By the time destroyed is emitted the row is no longer a SettingsItem, so the pointer serves
    // as a map key and nothing more. Without the removal, a new row at the same address could find
    // the old connector.
    connect(row, &QObject::destroyed, this, [this](QObject* gone) { m_RowConnectors.remove(gone); });
}

// Null for a null row and for a row that was not marked, such as the help text or the column
// itself. Callers rely on that to tell them apart from connector rows.
ConnectorData* ExtensionsPageHandler::connectorOf(const QObject* row) const
{
    return row ? m_RowConnectors.value(row).data() : nullptr;
}

// Adds a switch with four detail labels for the connectors in rows first to last, both ends
// included. Rows without a connector object are passed over.
void ExtensionsPageHandler::extensionsAdded(QModelIndex, int first, int last)
{
    if (!m_ExtensionsModel || !m_ConnectorsColumn)
        return;
    // Taken before the loop, because the help text changes just when the list stops being empty:
    // going from 0 to 2 rows refreshes it, going from 2 to 3 does not.
    const bool hadRows = m_ConnectorsColumn->getChildItemsCount() > 0;
    for (int row = first; row <= last; ++row) {
        auto* connector = qobject_cast<ConnectorData*>(
            m_ExtensionsModel->index(row, 0).data(kConnectorRole).value<QObject*>());
        if (!connector)
            continue;
        // The web portal's own connectors only where the portal is offered.
        if (connector->isVesto()
            && !(m_SessionMgr
                 && Zelq::Configuration::configFlag(m_SessionMgr->config(), Zelq::Configuration::KWebPortalLogin)))
            continue;
        // Both signals share one slot, which finds the rows through the sender and refreshes
        // everything shown for that connector.
        CHECKED_CONNECT(connector, &ConnectorData::connectedChanged, this, &ExtensionsPageHandler::connectorChanged);
        CHECKED_CONNECT(connector, &ConnectorData::stateChanged, this, &ExtensionsPageHandler::connectorChanged);

        auto* toggle = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::ConnectorName,
                                        m_ConnectorsColumn);
        // Set before onChanged is connected, so that the initial state is not sent back to the
        // connector.
        toggle->setOn(connector->state() == kEnabledState);
        CHECKED_CONNECT(toggle, &SettingsItem::onChanged, this, &ExtensionsPageHandler::extensionEnabledChanged);
        if (connector->isVesto() && m_SessionMgr) {
            QPointer<Zelq::Sessions::SessionManagerBase> session = m_SessionMgr;
            // Connected after extensionEnabledChanged(), and Qt runs slots in the order of
            // connection, so with direct calls the connector is already enabled when the reload is
            // requested. Switching off requests none. The session is the context object, which
            // ends the connection with it.
            CHECKED_CONNECT(toggle, &SettingsItem::onChanged, m_SessionMgr.data(), [session](bool on) {
                if (on && session)
                    emit session->reloadVesto();
            });
        }
        // Marked before it joins the column, so that its name can be found as soon as the row is
        // read.
        markConnectorRow(toggle, connector);
        m_ConnectorsColumn->addChildItem(toggle);
        for (SettingsItemTextId::Value detail : {SettingsItemTextId::ConnectorConnected, SettingsItemTextId::ConnectorVendor,
                                                 SettingsItemTextId::ConnectorDescription,
                                                 SettingsItemTextId::ConnectorVersion}) {
            auto* label = new SettingsItem(SettingsItemType::Label, this, detail, toggle);
            // The labels need their own mark, since getDescriptionText() looks up the connector by
            // the row it is given and not by that row's parent.
            markConnectorRow(label, connector);
            toggle->addChildItem(label);
        }
    }
    if (!hadRows && m_ConnectorsColumn->getChildItemsCount() > 0)
        refreshHelpText();
}

// The help text is read once by its row; it is told when the list stops being empty.
void ExtensionsPageHandler::refreshHelpText()
{
    if (m_HelpText)
        emit m_HelpText->descriptionChanged(getDescriptionText(m_HelpText, false));
}

// Works as a slot only: the row is taken from sender(). Called directly there is no sender,
// connectorOf() gives null and nothing changes.
void ExtensionsPageHandler::extensionEnabledChanged(bool enabled)
{
    auto* row = qobject_cast<SettingsItem*>(sender());
    if (ConnectorData* connector = connectorOf(row))
        connector->setState(ConnectorData::State(enabled ? kEnabledState : kDisabledState));
}

void ExtensionsPageHandler::connectorChanged()
{
    auto* connector = qobject_cast<ConnectorData*>(sender());
    if (!connector || !m_ConnectorsColumn)
        return;
    // Finds the connector's switch by comparing links and stops at the first match. The labels are
    // sent their new texts first, then the switch follows the state.
    for (SettingsItem* toggle : m_ConnectorsColumn->getChildItems()) {
        if (connectorOf(toggle) != connector)
            continue;
        for (SettingsItem* detail : toggle->getChildItems())
            emit detail->descriptionChanged(getDescriptionText(detail, false));
        // Any state other than kEnabledState shows as off.
        toggle->setOn(connector->state() == kEnabledState);
        return;
    }
}

// Supplies the text of all rows on these sections, translated at the time of the call. For
// connector rows the text is read live from the connector, which is why connectorChanged() can
// refresh a label by asking for it again.
QString ExtensionsPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    const ConnectorData* connector = connectorOf(item);
    // Fills the value into the label, so "Version: %1" with "2.1" gives "Version: 2.1", and gives
    // an empty text without a connector. The arguments are evaluated before this test is made, so
    // the calls below have to check the connector themselves.
    const auto detail = [connector](const QString& text, const QString& value) {
        return connector ? text.arg(value) : QString();
    };
    switch (item->getTextId()) {
    case SettingsItemTextId::None: return QString();
    case SettingsItemTextId::EnableOutlookContactSearch: return tr("Enable Outlook contact search");
    case SettingsItemTextId::EnableOutlookCalendar: return tr("Enable Outlook calendar");
    case SettingsItemTextId::ManageExtensionsHelpText:
        // Once the column has a child the text becomes empty; refreshHelpText() passes that on to
        // the row.
        return m_ConnectorsColumn && m_ConnectorsColumn->getChildItemsCount() > 0
                   ? QString()
                   : tr("You have no integrations installed.");
    case SettingsItemTextId::ConnectorName:
        // The column itself has no text; a connector's switch shows its name.
        return connector ? connector->name() : QString();
    case SettingsItemTextId::ConnectorConnected:
        return detail(tr("Connected: %1"), connector && connector->isConnected() ? tr("Yes") : tr("No"));
    case SettingsItemTextId::ConnectorVendor:
        return detail(tr("Vendor Name: %1"), connector ? connector->vendor() : QString());
    case SettingsItemTextId::ConnectorDescription:
        return detail(tr("Description: %1"), connector ? connector->description() : QString());
    case SettingsItemTextId::ConnectorVersion:
        return detail(tr("Version: %1"), connector ? connector->version() : QString());
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// No row here has an error text of its own, so an error id other than NoError is reported and
// reads as empty.
QString ExtensionsPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    if (item->getErrorTextId() != SettingsItemTextId::NoError)
        textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

// The rows here are switches, labels and a column, which show descriptions and hold no value text.
// A request for one is reported.
QString ExtensionsPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// Returns false to say that nothing was stored.
bool ExtensionsPageHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

// None of these rows offers a choice of values, so the list is empty.
QStringList ExtensionsPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
