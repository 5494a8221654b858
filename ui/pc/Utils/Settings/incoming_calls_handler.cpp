/*
 * Fills the incoming calls section with rows for the server's call services and keeps each switch
 * in step with its service object. populateSection first takes the session, the network watcher
 * and the call settings handler from the configuration, then builds the rows, because addSwitch
 * makes no row without that handler. A toggle goes to the service object, whose signals come back
 * to set the switch, the waiting mark and the error text. The simultaneous ring and anywhere
 * controllers are taken from the session only once the handler's services are ready.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/string_helper.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Zelq::Services::CallSettingsObject;

IncomingCallsHandler::IncomingCallsHandler(QObject* parent) : PageContentProvider(parent) {}

IncomingCallsHandler::~IncomingCallsHandler()
{
    // The dialog or the location may already be gone or never have been made; deleting null does
    // nothing.
    delete m_WarningDialog.data();
    delete m_PendingLocation.data();
}

void IncomingCallsHandler::setActive(bool active)
{
    PageContentProvider::setActive(active);
    // Each showing re-reads the services, but only while the server can answer.
    if (!active || !m_NetworkEnabler || !m_NetworkEnabler->isSessionEnabled())
        return;
    // Each service is checked by itself. Both controllers are unset until
    // callSettingsServicesReady has run, so an earlier showing re-reads only the call settings.
    if (m_CallSettingsHandler)
        m_CallSettingsHandler->fetchAllServicesContents();
    if (m_SimultaneousRingController)
        m_SimultaneousRingController->fetchServiceStatus();
    if (m_VarnholtAnywhereController)
        m_VarnholtAnywhereController->fetchServiceStatus();
}

// initSection must run before createSection, which relies on the handler and the watcher it sets.
void IncomingCallsHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                           QObject* parent)
{
    GUARD_RETURN(section);
    m_Section = section;
    initSection(section, config);
    createSection(section, parent);
}

void IncomingCallsHandler::initSection(SettingsSection* section, const SettingsConfig& config)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    GUARD_RETURN(session && session->getCallSettingsHandler());
    // The same session keeps its watcher when the section is filled again; only a different
    // session leads to a new one.
    if (session != m_Session) {
        m_Session = session;
        if (m_NetworkEnabler)
            KWO_LOG(4) << "!m_NetworkEnabler failed";
        m_NetworkEnabler = new SessionStateWatcherEnabler(m_Session, SessionStateWatcherEnabler::Qorx, this);
    }
    // The handler is taken only for the section type that createSection accepts, and is read again
    // on each call, even if the session is unchanged.
    if (section->getType() == SettingsSectionType::IncomingCalls)
        m_CallSettingsHandler = session->getCallSettingsHandler();
}

// Builds the rows once. A second call stops at the flag, as it would append every row again. The
// calls below set the order on the page, since addSwitch appends to the section.
void IncomingCallsHandler::createSection(SettingsSection* section, QObject* parent)
{
    if (m_SectionCreated) {
        KWO_LOG(4) << "!m_SectionCreated failed";
        return;
    }
    GUARD_RETURN(section->getType() == SettingsSectionType::IncomingCalls);
    addSwitch(CallSettingsObject::DoNotDisturb, SettingsItemTextId::DoNotDisturb,
              SettingsItemTextId::DoNotDisturbError, section, parent);
    addSwitch(CallSettingsObject::AnonymousCallRejection, SettingsItemTextId::AnonymousCallRejection,
              SettingsItemTextId::AnonymousCallRejectionError, section, parent);
    populateCallWaitingSettings(section, parent);
    populateRemoteOfficeSettings(section, parent);
    populateCallForwardingSettings(section, parent);
    populateSimultaneousRingSettings(section, parent);
    populateVarnholtAnywhereSettings(section, parent);
    populateWebpopSettings(section, parent);
    if (m_CallSettingsHandler) {
        // If the services are already ready, the signal may have come and gone, so waiting for it
        // could leave the controllers unset. In that case the slot is called directly.
        if (m_CallSettingsHandler->isReady())
            callSettingsServicesReady();
        else
            CHECKED_CONNECT(m_CallSettingsHandler.data(), &Zelq::Services::CallSettingsHandler::servicesReady,
                            this, &IncomingCallsHandler::callSettingsServicesReady);
    }
    m_SectionCreated = true;
}

// Each controller is stored before its wiring method runs. From here on setActive re-reads these
// two services as well.
void IncomingCallsHandler::callSettingsServicesReady()
{
    GUARD_RETURN(m_Session);
    m_SimultaneousRingController = m_Session->simultaneousRingController();
    wireSimultaneousRing();
    m_VarnholtAnywhereController = m_Session->anywhereController();
    wireVarnholtAnywhere();
}

void IncomingCallsHandler::populateCallWaitingSettings(SettingsSection* section, QObject* parent)
{
    addSwitch(CallSettingsObject::CallWaiting, SettingsItemTextId::CallWaiting,
              SettingsItemTextId::CallWaitingError, section, parent);
}

// A service for which the handler has no object gets no row, so the page lists only what can be
// set. Otherwise the row is tied to the object in both directions, then to the session state, and
// only then shown.
void IncomingCallsHandler::addSwitch(Type type, SettingsItemTextId::Value textId,
                                     SettingsItemTextId::Value errorTextId, SettingsSection* section,
                                     QObject* parent)
{
    CallSettingsObject* object = m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(type) : nullptr;
    if (!object)
        return;
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, object, &CallSettingsObject::setActive);
    // The switch shows only what the server reports; the echo back to setActive is no request.
    CHECKED_CONNECT(object, &CallSettingsObject::activeChanged, item, &SettingsItem::setOn);
    connectCallSettingsSignals(item, object, textId, errorTextId);
    bindToSession(item);
    section->addItem(item);
}

// Shows the progress and errors of one service on its row. The row is also the receiver of the
// lambdas, so Qt drops those connections when the row is deleted.
void IncomingCallsHandler::connectCallSettingsSignals(SettingsItem* item, CallSettingsObject* object,
                                                      SettingsItemTextId::Value /*textId*/,
                                                      SettingsItemTextId::Value errorTextId)
{
    CHECKED_CONNECT(object, &CallSettingsObject::doneChanged, item,
                    [item](bool done) { item->setWaiting(!done); });
    // A request already under way sent its signal before this connection existed, so the present
    // state has to be read once.
    if (!object->getDone())
        item->setWaiting(true);
    CHECKED_CONNECT(object, &CallSettingsObject::errorChanged, item, [this, item, errorTextId](int error) {
        // The row's error text is set first, because the dialog below reads it back from the row.
        // ErrNone clears the text; any other code shows this service's error text.
        item->setErrorTextId(error != Zelq::Qorx::QorxCallback::ErrNone ? errorTextId : SettingsItemTextId::NoError);
        // The dialog is for failures that arrive while the page is not active, when the row's own
        // error text would go unnoticed.
        if (error != Zelq::Qorx::QorxCallback::ErrNone && !isActive())
            showWarningDialog(getDescriptionText(item, true), item->getErrorText());
    });
    CHECKED_CONNECT(object, &CallSettingsObject::forwardToPhoneNumberChanged, this,
                    &IncomingCallsHandler::callForwardingActiveChanged);
    // A row without its service object could do nothing, so it goes too. deleteLater puts this off
    // until control is back in the event loop.
    CHECKED_CONNECT(object, &QObject::destroyed, item, &QObject::deleteLater);
}

// Rows made without a watcher stay as they are and do not follow the session.
void IncomingCallsHandler::bindToSession(SettingsItem* item)
{
    if (!m_NetworkEnabler)
        return;
    m_NetworkEnabler->connect(item);
    // The watcher reports only changes: a page built offline starts disabled.
    item->setEnabled(m_NetworkEnabler->isSessionEnabled());
}

// Shows one dialog at a time. If a second error comes while one is still there, that dialog is
// brought forward with its first text and the new text is not added. Both texts must be non-empty.
void IncomingCallsHandler::showWarningDialog(const QString& descriptionText, const QString& errorText)
{
    GUARD_RETURN(!descriptionText.isEmpty() && !errorText.isEmpty());
    if (m_WarningDialog) {
        m_WarningDialog->showAndActivate();
        return;
    }
    m_WarningDialog = Dialogs::MessageWindow::showWarning(descriptionText, errorText, false, QDialogButtonBox::Ok);
}

// Finds the service object from either the row's text id or its error id, so DoNotDisturb and
// DoNotDisturbError give the same object. Remote office has a third id, for its number. Callers
// must expect null, which is the answer without a handler and for any id not listed.
CallSettingsObject* IncomingCallsHandler::getCallSettingsObjectForTextId(SettingsItemTextId::Value textId) const
{
    GUARD_RETURN_VALUE(m_CallSettingsHandler, nullptr);
    using Id = SettingsItemTextId;
    switch (textId) {
    case Id::DoNotDisturb:
    case Id::DoNotDisturbError: return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::DoNotDisturb);
    case Id::AnonymousCallRejection:
    case Id::AnonymousCallRejectionError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::AnonymousCallRejection);
    case Id::CallForwardingAlways:
    case Id::CallForwardingAlwaysError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::ForwardAlways);
    case Id::CallForwardingWhenBusy:
    case Id::CallForwardingWhenBusyError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::ForwardBusy);
    case Id::CallForwardingWhenUnanswered:
    case Id::CallForwardingWhenUnansweredError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer);
    case Id::CallForwardingWhenUnreachable:
    case Id::CallForwardingWhenUnreachableError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::ForwardNotReachable);
    case Id::RemoteOffice:
    case Id::RemoteOfficeNumber:
    case Id::RemoteOfficeError: return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::RemoteOffice);
    case Id::CallWaiting:
    case Id::CallWaitingError: return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::CallWaiting);
    default: return nullptr;
    }
}

} // namespace Settings
} // namespace Utils
