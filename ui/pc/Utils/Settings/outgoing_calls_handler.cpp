/*
 * Builds the outgoing-call sections of the settings page: call services held by the server, the
 * shortcut for calling highlighted text, the review before dialing, registering to call and the
 * emergency service. populateSection first lets initSection pick up the session's service handler
 * and connection watcher, which the service rows then use. Those rows are wired to service
 * objects, while the local switches are wired to value objects that read and write settings.
 * Settings of the user go with store 0 and the user's data, those of the application with store 1
 * and no user data. Showing the page later refreshes the services through setActive.
 */
#include "Utils/Settings/outgoing_calls_handler.h"

#include "app_context.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/SettingsValueString.h>

#include <QKeySequence>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

using Zelq::Services::CallSettingsObject;
using Zelq::Setting::SettingKey;

// The callback is registered with this object as its context. Without an application context,
// nothing is registered.
OutgoingCallsHandler::OutgoingCallsHandler(QObject* parent) : PageContentProvider(parent)
{
    // A session's pages last until its close, which the application announces first.
    if (AppContext* app = AppContext::instance())
        app->onAboutToClose(this, [this] { clearE911Choices(); });
}

void OutgoingCallsHandler::clearE911Choices()
{
    // The dialog's hotspot and other-country choices last until the preferences close.
    if (m_Session) {
        // The choices belong to the user, so they can be reset only while a session gives access
        // to that user's data.
        Zelq::Setting::Settings user(0, m_Session->userLocalData());
        user.setValue(SettingKey(Zelq::Setting::UserKey::E911Hotspot), false);
        user.setValue(SettingKey(Zelq::Setting::UserKey::E911OtherCountry), false);
    }
}

// Fills one section according to its type. A type that is not listed ends in the failing guard and
// gets no rows.
void OutgoingCallsHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                           QObject* parent)
{
    GUARD_RETURN(section);
    // Must come before the switch: populateSettings takes the service handler and the watcher from
    // the members set here.
    initSection(section, config);
    switch (section->getType()) {
    case SettingsSectionType::SupplementaryServicesAndHighlightCall:
        populateSettings(CallSettingsObject::AutomaticCallback, SettingsItemTextId::AutomaticCallback,
                         SettingsItemTextId::AutomaticCallbackError, section, parent);
        populateSettings(CallSettingsObject::HideNumber, SettingsItemTextId::HideNumber,
                         SettingsItemTextId::HideNumberError, section, parent);
        populateHighlightToCallSettings(section, config, parent);
        populateReviewBeforeDialingSettings(section, config, parent);
        break;
    case SettingsSectionType::RegisterCall: populateRegisterToCallSettings(section, config, parent); break;
    case SettingsSectionType::EmergencyService: populateRedskyE911ServiceSettings(section, config, parent); break;
    default: GUARD_RETURN(false);
    }
}

// Prepares what a section needs before its rows are made. Without a session or its service handler
// nothing is set up, and populateSettings then adds no row unless an earlier call has left a
// handler.
void OutgoingCallsHandler::initSection(SettingsSection* section, const SettingsConfig& config)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    GUARD_RETURN(session && session->getCallSettingsHandler());
    if (section->getType() == SettingsSectionType::RegisterCall) {
        const bool registerToCall =
            Zelq::Setting::Settings(1)
                .value(SettingKey(Zelq::Setting::ApplicationKey::RegisterToCall), false)
                .toBool();
        // Watches the application-wide setting, so that a change made elsewhere also updates the
        // value this handler derives from it. It belongs to the handler, not to the section's
        // rows.
        auto* registerToCallValue = new Zelq::Utils::SettingsValueBool(
            SettingKey(Zelq::Setting::ApplicationKey::RegisterToCall), registerToCall, nullptr, this);
        CHECKED_CONNECT(registerToCallValue, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                        &OutgoingCallsHandler::updateRegisterToCallNeededValue);
    }
    // The watcher is made once per service handler. Building the section again for the same
    // handler finds it unchanged and keeps the watcher already in use.
    if (session->getCallSettingsHandler() != m_CallSettingsHandler
        && section->getType() == SettingsSectionType::SupplementaryServicesAndHighlightCall) {
        if (m_NetworkEnabler)
            KWO_LOG(4) << "!m_NetworkEnabler failed";
        m_NetworkEnabler = new SessionStateWatcherEnabler(session, SessionStateWatcherEnabler::Qorx, this);
        m_CallSettingsHandler = session->getCallSettingsHandler();
    }
}

// Adds a switch for one call service, or nothing if the service has no object. The switch sends
// the user's choice to the service object, and the object reports back its state, its progress and
// its errors.
void OutgoingCallsHandler::populateSettings(Type type, SettingsItemTextId::Value textId,
                                            SettingsItemTextId::Value errorTextId, SettingsSection* section,
                                            QObject* parent)
{
    CallSettingsObject* callSettObj =
        m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(type) : nullptr;
    if (!callSettObj)
        return;
    auto* settItem = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    CHECKED_CONNECT(settItem, &SettingsItem::onChanged, callSettObj, &CallSettingsObject::setActive);
    CHECKED_CONNECT(callSettObj, &CallSettingsObject::activeChanged, settItem, &SettingsItem::setOn);
    // Waiting is the reverse of done: the row waits from the moment a request is open until the
    // object reports it finished.
    CHECKED_CONNECT(callSettObj, &CallSettingsObject::doneChanged, settItem,
                    [settItem](bool done) { settItem->setWaiting(!done); });
    // The signal tells only of later changes, so a request already open when the row is built has
    // to be shown here.
    if (!callSettObj->getDone())
        settItem->setWaiting(true);
    CHECKED_CONNECT(callSettObj, &CallSettingsObject::errorChanged, settItem, [settItem, errorTextId](int error) {
        // Any error selects the text that belongs to this row, and a return to ErrNone clears it
        // again.
        settItem->setErrorTextId(error != Zelq::Qorx::QorxCallback::ErrNone ? errorTextId
                                                                             : SettingsItemTextId::NoError);
    });
    // The row makes no sense without its service object and is removed with it. deleteLater puts
    // this off until control returns to the event loop, so the row is not deleted while signals
    // are still being handled.
    CHECKED_CONNECT(callSettObj, &QObject::destroyed, settItem, &QObject::deleteLater);
    if (m_NetworkEnabler) {
        m_NetworkEnabler->connect(settItem);
        // The watcher reports only changes: a page built offline starts disabled.
        settItem->setEnabled(m_NetworkEnabler->isSessionEnabled());
    }
    section->addItem(settItem);
}

// Leads from a row to its service object. The id of the row and the id of its error text give the
// same object; other ids give null.
CallSettingsObject* OutgoingCallsHandler::getCallSettingsObjectForTextId(SettingsItemTextId::Value textId) const
{
    GUARD_RETURN_VALUE(m_CallSettingsHandler, nullptr);
    switch (textId) {
    case SettingsItemTextId::AutomaticCallback:
    case SettingsItemTextId::AutomaticCallbackError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::AutomaticCallback);
    case SettingsItemTextId::HideNumber:
    case SettingsItemTextId::HideNumberError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::HideNumber);
    default: return nullptr;
    }
}

void OutgoingCallsHandler::populateHighlightToCallSettings(SettingsSection* section, const SettingsConfig& config,
                                                           QObject* parent)
{
    // The row is useful if calls can be made either here or on another device, so it is left out
    // only when both flags are off.
    if (!configFlag(config.getConfig(), Zelq::Configuration::KAudioCallsEnabled)
        && !configFlag(config.getConfig(), Zelq::Configuration::KOtherDeviceCalls))
        return;
    Zelq::Databases::UserLocalData* userData = config.getUserLocalData();
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    // May be null. The row is then still built and its settings are still stored, but no
    // controller is told about changes.
    Zelq::Services::ShortcutDialController* controller = session ? session->getShortcutDialController() : nullptr;
    const Zelq::Setting::Settings user(0, userData);

    auto* hlCallSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::HighlightCall,
                                          parent);
    const bool enabled = user.value(SettingKey(Zelq::Setting::UserKey::HighlightToCall), false).toBool();
    // Shown before the connections are made, so the initial state is not written back.
    hlCallSwitch->setOn(enabled);
    auto* rememberHlCallEnabledValue = new Zelq::Utils::SettingsValueBool(
        SettingKey(Zelq::Setting::UserKey::HighlightToCall), enabled, userData, this);
    CHECKED_CONNECT(rememberHlCallEnabledValue, &Zelq::Utils::SettingsValueBool::valueChanged, hlCallSwitch,
                    &SettingsItem::setOn);
    CHECKED_CONNECT(hlCallSwitch, &SettingsItem::onChanged, rememberHlCallEnabledValue,
                    &Zelq::Utils::SettingsValueBool::setValue);
    // Made after the store's connection, so the controller re-reads what was just written.
    if (controller)
        CHECKED_CONNECT(hlCallSwitch, &SettingsItem::onChanged, controller,
                        &Zelq::Services::ShortcutDialController::shortcutKeySequenceChanged);
    hlCallSwitch->addChildItem(
        new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::HighlightCallHelpText, hlCallSwitch));

    // The list is a member and would grow by five entries with each build if it were not emptied
    // first.
    m_HighlightCallKeySequences.clear();
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)})
        m_HighlightCallKeySequences << keys.toString(QKeySequence::PortableText);

    m_SetShortcutItem = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::HighlightCallKeySequence,
                                         hlCallSwitch);
    auto* hlCallSeqValue = new Zelq::Utils::SettingsValueString(
        0, SettingKey(Zelq::Setting::UserKey::HighlightToCallKeys), QString(), userData, this);
    CHECKED_CONNECT(hlCallSeqValue, &Zelq::Utils::SettingsValueString::valueChanged, m_SetShortcutItem.data(),
                    &SettingsItem::setValue);
    // The store is connected before the controller here as well. Qt calls directly connected slots
    // in the order of connection, so the new keys are written by the time the controller hears of
    // them.
    CHECKED_CONNECT(m_SetShortcutItem.data(), &SettingsItem::valueChanged, hlCallSeqValue,
                    &Zelq::Utils::SettingsValueString::setValue);
    if (controller)
        CHECKED_CONNECT(m_SetShortcutItem.data(), &SettingsItem::valueChanged, controller,
                        &Zelq::Services::ShortcutDialController::shortcutKeySequenceChanged);

    // The drop-down shows the entry at its index first: keep the index on the value, also
    // for a value written elsewhere.
    CHECKED_CONNECT(m_SetShortcutItem.data(), &SettingsItem::valueChanged, m_SetShortcutItem.data(),
                    [this](const QString& value) {
                        // "Ctrl+Shift+R" gives index 2. Keys that are not among the five offered
                        // give -1, so no entry is selected.
                        m_SetShortcutItem->setCurrentIndex(m_HighlightCallKeySequences.indexOf(value));
                    });

    QString keys = user.value(SettingKey(Zelq::Setting::UserKey::HighlightToCallKeys), QString()).toString();
    // With nothing stored yet, the first entry, Ctrl+Shift+C, becomes the choice. The value is set
    // after all connections are in place, since the store, the controller and the index have to
    // receive it.
    if (keys.isEmpty())
        keys = m_HighlightCallKeySequences.first();
    // Goes back to the store and to the controller, also on a first build.
    m_SetShortcutItem->setValue(keys);
    hlCallSwitch->addChildItem(m_SetShortcutItem);
    section->addItem(hlCallSwitch);
}

void OutgoingCallsHandler::populateReviewBeforeDialingSettings(SettingsSection* section, const SettingsConfig& config,
                                                               QObject* parent)
{
    // The row appears only with a session, although its setting belongs to the application and not
    // to the user.
    if (!config.getSession())
        return;
    auto* reviewSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                          SettingsItemTextId::ReviewBeforeDialing, parent);
    const bool review = Zelq::Setting::Settings(1)
                            .value(SettingKey(Zelq::Setting::ApplicationKey::ReviewBeforeDialing), false)
                            .toBool();
    // As with the highlight switch, the stored state is shown before the switch is connected to
    // the store.
    reviewSwitch->setOn(review);
    // The null user data goes with the application key. The value object is a child of the
    // handler, while the switch belongs to the parent passed in.
    auto* reviewEnabledValue = new Zelq::Utils::SettingsValueBool(
        SettingKey(Zelq::Setting::ApplicationKey::ReviewBeforeDialing), review, nullptr, this);
    CHECKED_CONNECT(reviewEnabledValue, &Zelq::Utils::SettingsValueBool::valueChanged, reviewSwitch,
                    &SettingsItem::setOn);
    CHECKED_CONNECT(reviewSwitch, &SettingsItem::onChanged, reviewEnabledValue,
                    &Zelq::Utils::SettingsValueBool::setValue);
    reviewSwitch->addChildItem(new SettingsItem(SettingsItemType::Label, this,
                                                SettingsItemTextId::ReviewBeforeDialingHelpText, reviewSwitch));
    section->addItem(reviewSwitch);
}

// Called when the page is shown or hidden. The base class is told in both cases; the refresh below
// is for showing alone.
void OutgoingCallsHandler::setActive(bool active)
{
    PageContentProvider::setActive(active);
    if (!active)
        return;
    // Each showing re-reads the services, but only while the server can answer.
    if (m_NetworkEnabler && m_NetworkEnabler->isSessionEnabled() && m_CallSettingsHandler)
        m_CallSettingsHandler->fetchAllServicesContents();
    // These two steps do not depend on the connection. The needed value is worked out first, so
    // the items are refreshed after it is up to date.
    updateRegisterToCallNeededValue();
    refreshRegisterToCallItems();
}

} // namespace Settings
} // namespace Utils
