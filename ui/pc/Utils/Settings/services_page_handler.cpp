/*
 * Sets up the Services page: it routes a section to the method that fills it, keeps the session
 * those methods read, and builds the Vesto rows itself. initSection stores the session before any
 * section is filled, since the populate methods take it from m_SessionManager and not from the
 * config. Rows and stored settings are tied together by signal connections, so a change on one
 * side reaches the other without further calls. A language change rebuilds the texts that the
 * handler caches.
 */
#include "Utils/Settings/services_page_handler.h"

#include "app_context.h"
#include "libqml/components/main_window.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/CallCenterAgentQueue.h>
#include <Zelq/Services/PresenceRulesHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QEvent>
#include <QMetaType>

namespace Utils {
namespace Settings {

ServicesPageHandler::ServicesPageHandler(QObject* parent) : PageContentProvider(parent)
{
    // Registered so that these types can travel in a QVariant or a queued connection; queueOfItem
    // unpacks the second one from a property.
    qRegisterMetaType<QList<Zelq::Services::CallCenterAgentQueue*>>();
    qRegisterMetaType<QPointer<Zelq::Services::CallCenterAgentQueue>>();
    LanguageChangeHelper::Subscribe(this);
}

ServicesPageHandler::~ServicesPageHandler()
{
    // The QPointer yields null if the handler is already gone, and deleting null does nothing.
    // m_Queues holds raw pointers owned here, so code that deletes a queue elsewhere must take it
    // out of the list first.
    delete m_PresenceRulesHandler.data();
    qDeleteAll(m_Queues);
    m_Queues.clear();
}

bool ServicesPageHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Ring-signal entries and agent states hold translated text, so they are made anew. Agent
        // states are skipped until a call-center handler exists. The event still goes on to the
        // base class.
        updateRingSignals();
        if (m_CallCenterAgentHandler)
            updateAgentStates();
    }
    return PageContentProvider::event(event);
}

void ServicesPageHandler::setActive(bool active)
{
    PageContentProvider::setActive(active);
    sendPresenceRulesRequest();
    sendCallCenterAgentDetailsRequest();
}

void ServicesPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                          QObject* parent)
{
    GUARD_RETURN(section);
    // Must come before the switch, because the populate methods use m_SessionManager.
    initSection(config);
    switch (section->getType()) {
    case SettingsSectionType::Vesto: populateVestoSettings(section, parent); break;
    case SettingsSectionType::TeamTelephony: populateTeamTelephonySettings(section, parent); break;
    case SettingsSectionType::PresenceRules: populatePresenceRulesSettings(section, parent); break;
    case SettingsSectionType::Queues: populateQueuesSettings(section, parent); break;
    case SettingsSectionType::MeetingMethod: populateMeetingMethodSettings(section, parent); break;
    default: GUARD_RETURN(false);
    }
}

void ServicesPageHandler::initSection(const SettingsConfig& config)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    GUARD_RETURN(session);
    // Runs for each section of the page, but the watchers are needed once per session. Without
    // this return, five sections of one session would create five pairs.
    if (session == m_SessionManager)
        return;
    m_SessionManager = session;
    if (m_XmppStateEnabler || m_NetworkEnabler)
        KWO_LOG(4) << "!m_XmppStateEnabler && !m_NetworkEnabler failed";
    // Earlier watchers stay children of the handler.
    m_XmppStateEnabler = new SessionStateWatcherEnabler(session, SessionStateWatcherEnabler::Xmpp, this);
    m_NetworkEnabler = new SessionStateWatcherEnabler(session, SessionStateWatcherEnabler::Qorx, this);
}

Zelq::Services::CallCenterAgentQueue* ServicesPageHandler::queueOfItem(const SettingsItem* item)
{
    if (!item)
        return nullptr;
    const QVariant value = item->property("queue");
    if (!value.isValid())
        return nullptr;
    // The property may hold a plain object pointer or a QPointer, so both forms are tried. A
    // QPointer whose queue was destroyed gives null, and qobject_cast passes null through and
    // turns an object of another class into null.
    QObject* object = value.canConvert<QObject*>() ? value.value<QObject*>() : nullptr;
    if (!object && value.canConvert<QPointer<Zelq::Services::CallCenterAgentQueue>>())
        object = value.value<QPointer<Zelq::Services::CallCenterAgentQueue>>().data();
    return qobject_cast<Zelq::Services::CallCenterAgentQueue*>(object);
}

QString ServicesPageHandler::currentAgentStateDescription() const
{
    // The index starts at -1, meaning no current state. With three states, 0 to 2 are valid and 3
    // gives an empty text.
    if (m_CurrentAgentStateIndex < 0 || m_CurrentAgentStateIndex >= m_AgentStates.size())
        return QString();
    return m_AgentStates.at(m_CurrentAgentStateIndex).description;
}

void ServicesPageHandler::populateVestoSettings(SettingsSection* section, QObject* parent)
{
    Zelq::Databases::UserLocalData* userData = m_SessionManager ? m_SessionManager->userLocalData() : nullptr;
    auto* enableVesto = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::EnableVesto, parent);
    const Zelq::Setting::SettingKey vestoKey(Zelq::Setting::ApplicationKey::WebPortalEnabled);
    const bool enabled = Zelq::Setting::Settings(1).value(vestoKey, true, false).toBool();
    // Set before the connections below exist, so showing the stored state does not write it back.
    enableVesto->setOn(enabled);

    auto* enableVestoValue = new Zelq::Utils::SettingsValueBool(1, vestoKey, enabled, userData, this);
    // The two connections keep row and setting in step: a click goes from the row to the stored
    // value, and a change of the value from elsewhere comes back to the row.
    CHECKED_CONNECT(enableVestoValue, &Zelq::Utils::SettingsValueBool::valueChanged, enableVesto, &SettingsItem::setOn);
    CHECKED_CONNECT(enableVesto, &SettingsItem::onChanged, enableVestoValue, &Zelq::Utils::SettingsValueBool::setValue);

    const Zelq::Setting::SettingKey visibleKey(Zelq::Setting::UserKey::PortalPaneVisible);
    const bool visible = Zelq::Setting::Settings(0, userData).value(visibleKey, true, false).toBool();
    auto* preferVestoVisibleValue = new Zelq::Utils::SettingsValueBool(0, visibleKey, visible, userData, this);
    // The pane's visibility follows the main switch. Switching off stores false for the pane as
    // well and tells the open main window at once; without a window only the setting is written.
    // Using preferVestoVisibleValue as context drops the connection when that object is destroyed.
    CHECKED_CONNECT(enableVestoValue, &Zelq::Utils::SettingsValueBool::valueChanged, preferVestoVisibleValue,
                    [preferVestoVisibleValue](bool on) {
                        preferVestoVisibleValue->setValue(on);
                        if (QML::MainWindow* main = AppContext::currentMainWindow())
                            main->setVestoEnabled(on);
                    });
    section->addItem(enableVesto);

    auto* linkVestoDesc = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::LinkVestoDesc, parent);
    CHECKED_CONNECT(enableVesto, &SettingsItem::onChanged, linkVestoDesc, &SettingsItem::setEnabled);
    auto* linkVesto = new SettingsItem(SettingsItemType::Link, this, SettingsItemTextId::LinkVesto, parent);
    CHECKED_CONNECT(enableVesto, &SettingsItem::onChanged, linkVesto, &SettingsItem::setEnabled);
    // The window is looked up at the click, not captured, because it may be closed or replaced
    // while the page lives.
    CHECKED_CONNECT(linkVesto, &SettingsItem::clicked, this, [] {
        if (QML::MainWindow* main = AppContext::currentMainWindow())
            main->showVesto();
    });
    enableVesto->addChildItem(linkVestoDesc);
    enableVesto->addChildItem(linkVesto);
}

} // namespace Settings
} // namespace Utils
