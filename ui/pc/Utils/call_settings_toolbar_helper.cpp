/*
 * Builds the skeleton of the settings menu from the configuration, and holds the small helpers by
 * which entries are added, shown and enabled. The service entries are created in the constructor,
 * without text and hidden; callSettingsHandlerReady() connects them to the server's services and
 * reveals them, and updateMenuTexts() gives them their names. An entry that is not configured
 * stays a null pointer, which the other methods take as "not offered". Entries chained to the
 * session enabler follow the connection state together.
 */
#include "Utils/call_settings_toolbar_helper.h"

#include "Providers/media_audio_helper.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

using Zelq::Configuration::configFlag;

namespace {
const unsigned kEveryWindow = 0xFFFFFFFFu;
} // namespace

using Zelq::Services::CallSettingsObject;
namespace CallMenuKey = Zelq::Configuration;

// Entries appear in the menu in the order in which they are added here, so moving a block moves
// its entry.
CallSettingsToolbarHelper::CallSettingsToolbarHelper(Zelq::Sessions::SessionManagerBase* session,
                                                     Providers::MediaAudioHelper* mediaAudioHelper,
                                                     QObject* parent)
    : QObject(parent)
    , m_SessionEnabler(new AggregationEnabler(this, true))
    , m_MenuModel(new Menu::MenuModel(this, kEveryWindow))
    , m_SessionManager(session)
    , m_MediaAudioHelper(mediaAudioHelper)
{
    using Settings::SettingsPageType;
    using Settings::SettingsSectionType;
    Zelq::Configuration::Config* config = session ? session->config() : nullptr;
    Zelq::Services::CallSettingsHandler* handler = session ? session->getCallSettingsHandler() : nullptr;
    Zelq::Services::VoicemailSettingsHandler* voicemail = session ? session->getVoicemailSettingsHandler() : nullptr;
    // Placed before the early return below, so the voicemail properties are kept current even when
    // there is no call settings handler.
    if (config && voicemail && config->value(CallMenuKey::KVoicemailOffered).toBool()) {
        voicemail->fetchSettings();
        CHECKED_CONNECT(voicemail, &Zelq::Services::VoicemailSettingsHandler::activeChanged, this,
                        &CallSettingsToolbarHelper::voiceMessagingActiveChanged);
        CHECKED_CONNECT(voicemail, &Zelq::Services::VoicemailSettingsHandler::noAnswerNumberOfRingsChanged, this,
                        &CallSettingsToolbarHelper::noAnswerNumberOfRingsAreInvalidChanged);
    }
    // Without the server's call services the menu has nothing to offer, not even the devices.
    if (!config || !handler) {
        updateMenuTexts();
        return;
    }
    m_SettingsPageItemsEnabled = configFlag(m_SessionManager, CallMenuKey::KCallSettingsPageEntries);

    if (m_MediaAudioHelper) {
        auto* audio = new Providers::ToggleAudioDeviceMenuHelper(true, m_MediaAudioHelper, this);
        m_MenuModel->addMenuItem(audio->getCreateToggleAudioDeviceMenu());
        m_MenuModel->addSeparator();
    }
    // Entries start with an empty text because updateMenuTexts() names them at the end.
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuDoNotDisturb)) {
        m_DoNotDisturbItem = addServiceItem(QString());
        m_DoNotDisturbItem->setShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sDoNotDisturb));
    }
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuForwarding)) {
        // Pairs a configuration key with the service type it allows. The order of this list
        // becomes the order in the submenu: with only the first and third key on,
        // m_CallForwardingTypes holds ForwardAlways and then ForwardNoAnswer.
        const QList<QPair<int, int>> kinds{{CallMenuKey::KCallSettingsMenuForwardAlways, CallSettingsObject::ForwardAlways},
                                           {CallMenuKey::KCallSettingsMenuForwardBusy, CallSettingsObject::ForwardBusy},
                                           {CallMenuKey::KCallSettingsMenuForwardNoAnswer, CallSettingsObject::ForwardNoAnswer},
                                           {CallMenuKey::KCallSettingsMenuForwardNotReachable,
                                            CallSettingsObject::ForwardNotReachable}};
        for (const auto& kind : kinds)
            if (configFlag(m_SessionManager, Zelq::Configuration::Key(kind.first)))
                m_CallForwardingTypes.append(kind.second);
        // With no kind allowed the submenu would be empty, so the entry is not created at all.
        if (!m_CallForwardingTypes.isEmpty())
            m_CallForwardingItem = addServiceItem(QString());
    }
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuRemoteOffice))
        m_RemoteOfficeItem = addServiceItem(QString());
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuAnywhere))
        m_VarnholtAnywhereItem = addServiceItem(QString());
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuSimultaneousRing))
        m_SimultaneousRingItem = addServiceItem(QString());
    if (configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuHideNumber))
        m_HideNumberItem = addServiceItem(QString());

    // These two open a preferences page and switch nothing, so they are neither checkable nor
    // hidden at first; callSettingsHandlerReady() decides later whether they show.
    if (m_SettingsPageItemsEnabled) {
        m_IncomingCallsItem = m_MenuModel->createMenuItem(QString());
        chainSessionEnabler(m_IncomingCallsItem);
        CHECKED_CONNECT(m_IncomingCallsItem.data(), &Menu::MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls);
        });
        m_OutgoingCallsItem = m_MenuModel->createMenuItem(QString());
        chainSessionEnabler(m_OutgoingCallsItem);
        CHECKED_CONNECT(m_OutgoingCallsItem.data(), &Menu::MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::OutgoingCalls,
                                  SettingsSectionType::SupplementaryServicesAndHighlightCall);
        });
        m_MenuModel->addSeparator();
        m_MenuModel->addMenuItem(m_IncomingCallsItem);
        m_MenuModel->addMenuItem(m_OutgoingCallsItem);
    }

    // The menu's own flag must be on and at least one entry allowed. Forwarding is judged by its
    // item and not by its flag, since the flag without any allowed kind creates no entry. The
    // value is computed once, as the property is declared constant, and stays false after the
    // early return above.
    m_ToolbarEnabled = configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenu)
        && (m_SettingsPageItemsEnabled || configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuAnywhere)
            || configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuRemoteOffice)
            || configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuSimultaneousRing) || m_CallForwardingItem
            || configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuDoNotDisturb)
            || configFlag(m_SessionManager, CallMenuKey::KCallSettingsMenuHideNumber));
    CHECKED_CONNECT(handler, &Zelq::Services::CallSettingsHandler::servicesReady, this,
                    &CallSettingsToolbarHelper::callSettingsHandlerReady);
    CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::reconnectionStateChanged, this,
                    &CallSettingsToolbarHelper::cbReconnectionStateChanged);
    // The enabler starts from the session's present state; from then on
    // sessionOfflineChanged(true) disables the chained entries.
    m_SessionEnabler->setEnabledBySender(session->isOnline(), this);
    CHECKED_CONNECT(this, &CallSettingsToolbarHelper::sessionOfflineChanged, m_SessionEnabler,
                    &AggregationEnabler::setDisabled);
    // A servicesReady sent before the connection above is not repeated by Qt, so a handler that is
    // ready already is dealt with directly.
    if (handler->isReady())
        callSettingsHandlerReady();
    // Needed for the case where the handler is not ready yet, since callSettingsHandlerReady()
    // sets the texts itself.
    updateMenuTexts();
}

// Leaves the session and the session enabler null, so the service getters report false and the
// tooltip is empty. Entries of this menu must not be passed to chainSessionEnabler().
CallSettingsToolbarHelper::CallSettingsToolbarHelper(Providers::MediaAudioHelper* mediaAudioHelper,
                                                     QObject* parent)
    : QObject(parent), m_MenuModel(new Menu::MenuModel(this, kEveryWindow)), m_MediaAudioHelper(mediaAudioHelper)
{
    if (!m_MediaAudioHelper)
        return;
    auto* audio = new Providers::ToggleAudioDeviceMenuHelper(true, m_MediaAudioHelper, this);
    m_MenuModel->addMenuItem(audio->getCreateToggleAudioDeviceMenu());
    m_MenuModel->addSeparator();
}

CallSettingsToolbarHelper::~CallSettingsToolbarHelper() = default;

Menu::MenuModel* CallSettingsToolbarHelper::getMenuModel() const { return m_MenuModel; }

Menu::MenuItem* CallSettingsToolbarHelper::addServiceItem(const QString& text)
{
    Menu::MenuItem* item = m_MenuModel->createMenuItem(text);
    item->setIsCheckable(true);
    chainSessionEnabler(item);
    // Withdrawn by a later voteVisible(item, true), once the service behind the entry is known to
    // exist.
    voteVisible(item, false);
    m_MenuModel->addMenuItem(item);
    return item;
}

// Call this last when filling a submenu: updateMenuTexts() writes "Configure" on whatever entry
// stands at the end.
Menu::MenuItem* CallSettingsToolbarHelper::addConfigureItem(Menu::MenuModel* menu,
                                                            void (CallSettingsToolbarHelper::*slot)())
{
    Menu::MenuItem* configure = menu->createMenuItem(tr("Configure"));
    chainSessionEnabler(configure);
    CHECKED_CONNECT(configure, &Menu::MenuItem::triggered, this, slot);
    return menu->addMenuItem(configure);
}

void CallSettingsToolbarHelper::chainSessionEnabler(Menu::MenuItem* item)
{
    // The enabler is missing in the menu that has only audio devices; the entry is then left
    // unchained and a message is logged.
    if (!m_SessionEnabler) {
        KWO_LOG(4) << "(m_SessionEnabler)" << " failed. " << "Signal receiver must not be NULL because it causes a crash.";
        return;
    }
    m_SessionEnabler->aggregate(item->getAggregator());
}

void CallSettingsToolbarHelper::voteVisible(Menu::MenuItem* item, bool visible)
{
    // Null is allowed, so callers can vote on an entry that was not configured without testing it
    // first.
    if (item)
        item->getAggregator()->setVisibleBySender(visible, this);
}

void CallSettingsToolbarHelper::voteEnabled(Menu::MenuItem* item, bool enabled)
{
    if (item)
        item->getAggregator()->setEnabledBySender(enabled, this);
}

void CallSettingsToolbarHelper::populateMenu(Menu::MenuModel* menu)
{
    GUARD_RETURN(menu);
    // A copy: the list must not change under the loop should menu be the helper's own.
    const QList<Menu::MenuItem*> items = m_MenuModel->getItems();
    for (Menu::MenuItem* item : items)
        menu->addMenuItem(item, -1);
}

void CallSettingsToolbarHelper::cbReconnectionStateChanged(Zelq::Sessions::SessionManagerBase*, bool reconnecting)
{
    // Stored before the signal, so that whoever reads the property in response gets the new value.
    // Reconnecting counts as offline.
    m_SessionOffline = reconnecting;
    emit sessionOfflineChanged(reconnecting);
}

bool CallSettingsToolbarHelper::isSessionOffline() const { return m_SessionOffline; }
bool CallSettingsToolbarHelper::isToolbarEnabled() const { return m_ToolbarEnabled; }

} // namespace Utils
