/*
 * Connects a conversation's session and window to its view state, and holds the slots that react
 * to them. Session signals update the title, call controls, chat models and share; requests for
 * the window go out as signals, which connectWindowSpecificSignals ties to whichever window
 * currently shows the conversation. A session state change is handled by comparing old and new
 * state bits, in the order title, chat, share and contextual JSON. Most slots check the session
 * first, since it can be gone when a signal arrives.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "app_context.h"
#include "libqml/components/main_window.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>
#include <Zelq/Sessions/QorxSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

#include <QMenu>

namespace Utils {

namespace {
using Zelq::Controllers::ChatInterface;
using Zelq::Controllers::CommunicationSession;
using Zelq::Controllers::RoomApprovalState;

// The call states in which setCallTransferButtonVisibility may show the transfer button.
bool isTransferState(int callState) { return callState == 3 || callState == 7 || callState == 8; }
} // namespace

// Makes plain connections, so it is meant to run once per session; a second run would have the
// slots called twice for each signal.
void CommunicationSessionUiData::connectCommSessionSignals()
{
    CommunicationSession* session = d->m_Session;
    GUARD_RETURN(session);
    CHECKED_CONNECT(session, &CommunicationSession::sessionStateChanged, this,
                    &CommunicationSessionUiData::onSessionStateChanged);
    CHECKED_CONNECT(session, &CommunicationSession::dismissed, this, &CommunicationSessionUiData::onDismissed);
    CHECKED_CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
                    &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CHECKED_CONNECT(session, &CommunicationSession::callStateChanged, this,
                    &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CHECKED_CONNECT(session, &CommunicationSession::contactChanged, this,
                    &CommunicationSessionUiData::contactChanged);
    // The same signal also updates the transfer button above, because the associated first call is
    // followed by both the button and the title.
    CHECKED_CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
                    &CommunicationSessionUiData::contactNameChanged);
    CHECKED_CONNECT(session, &CommunicationSession::participantUpdated, this,
                    &CommunicationSessionUiData::setRoomTitle);
    CHECKED_CONNECT(session, &CommunicationSession::openShareSelector, this,
                    &CommunicationSessionUiData::openShareTargetSelector);
    CHECKED_CONNECT(session, &CommunicationSession::callChanged, this, &CommunicationSessionUiData::callChanged);
    CHECKED_CONNECT(session, &CommunicationSession::callTypeChanged, this, &TabData::iconPathChanged);
    CHECKED_CONNECT(session, &CommunicationSession::activated, this,
                    [this] { emit showAndActivateWindow(false); });
    // Slots run in the order they were connected, so the window is asked to show before the main
    // window's automatic minimizing is turned off.
    CHECKED_CONNECT(session, &CommunicationSession::activated, this,
                    &CommunicationSessionUiData::onCommWindowActivated);

    // Relies on the session check at the top, as connectShareSignals uses the session without one.
    connectShareSignals();

    if (Zelq::Setting::Settings::isPluvoVariant()) {
        // The user's own picture follows the block: blocked outgoing video hides it, unblocked
        // video shows it. Without a call the setting stays as it was.
        CHECKED_CONNECT(session, &CommunicationSession::outgoingVideoBlockedChanged, this, [this] {
            if (d->m_Session && d->m_Session->getCall())
                setShowOwnVideo(!d->m_Session->getCall()->getOutgoingVideoBlocked());
        });
    }
}

// The session signals that drive the view's panes and window requests.
void CommunicationSessionUiData::connectSessionViewSignals()
{
    CommunicationSession* session = d->m_Session;
    if (!session)
        return;
    CHECKED_CONNECT(session, &CommunicationSession::contactCardModeChanged, this,
                    &CommunicationSessionUiData::setContactCardMode);
    CHECKED_CONNECT(session, &CommunicationSession::showParticipantContactCard, this,
                    &CommunicationSessionUiData::showParticipantContactCard);
    CHECKED_CONNECT(session, &CommunicationSession::showContactUrl, this,
                    [this] { emit showAndActivateWindow(false); });
    // The handle is kept because onVideoCallDowngraded disconnects itself after the first signal.
    d->m_VideoCallDowngradedConnection =
        CHECKED_CONNECT(session, &CommunicationSession::videoCallDowngraded, this,
                        &CommunicationSessionUiData::onVideoCallDowngraded);
    CHECKED_CONNECT(session, &CommunicationSession::showChatInRightPane, this,
                    &CommunicationSessionUiData::setRightPaneChatVisible);
}

// Ties the view's requests to one window. Each connection is recorded so that
// disconnectWindowSpecificSignals can undo exactly these when the conversation leaves the window.
void CommunicationSessionUiData::connectWindowSpecificSignals(QML::Window* window, bool closeWithWindow)
{
    TabData::connectWindowSpecificSignals(window, closeWithWindow);
    // This only forgets the handles and does not disconnect them, so
    // disconnectWindowSpecificSignals has to run before another window is connected.
    d->m_WindowConnections.clear();
    if (window) {
        d->m_WindowConnections << CHECKED_CONNECT(this, &CommunicationSessionUiData::aboutToOpenMenu, window,
                                               &QML::Window::aboutToOpenMenu);
        // openMenu is overloaded, so the variant with four arguments has to be picked explicitly
        // for the connection.
        const auto menuSignal =
            QOverload<QMenu*, QPoint, bool, Menu::MenuModel*>::of(&CommunicationSessionUiData::openMenu);
        d->m_WindowConnections << CHECKED_CONNECT(this, menuSignal, window, &QML::Window::openMenu);
        // The window is hidden along with the conversation only if the caller says the two belong
        // together.
        if (closeWithWindow)
            d->m_WindowConnections << CHECKED_CONNECT(this, &CommunicationSessionUiData::hideWindow, window,
                                                   &QWindow::hide);
        d->m_WindowConnections << CHECKED_CONNECT(this, QOverload<int>::of(&CommunicationSessionUiData::alertWindow),
                                               window, &QWindow::alert);
        d->m_WindowConnections << CHECKED_CONNECT(window, &QWindow::visibleChanged, this,
                                               &CommunicationSessionUiData::setUiVisible);
    } else {
        logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "window");
    }
    if (!d->m_MenuBarHandler) {
        KWO_LOG(4) << "m_MenuBarHandler failed. Returning from failed assertion";
        return;
    }
    // Reached with a null window too, so the menu bar handler is told when there is no window.
    d->m_MenuBarHandler->setWindow(window);
}

void CommunicationSessionUiData::disconnectWindowSpecificSignals()
{
    TabData::disconnectWindowSpecificSignals();
    // qAsConst keeps the loop from detaching, and so copying, the shared Qt container.
    for (const QMetaObject::Connection& connection : qAsConst(d->m_WindowConnections))
        disconnect(connection);
    d->m_WindowConnections.clear();
}

void CommunicationSessionUiData::onSessionStateChanged(CommunicationSession* session, uint oldState,
                                                       uint newState, bool incoming)
{
    // A group takes its title from the room and has no single contact to show, so the card mode is
    // reset; otherwise the title follows the contact.
    if (newState & CommunicationSession::Group) {
        setContactCardMode(0);
        if (getCommsSessionUiHelper()) {
            const bool myRoom = d->m_Session && d->m_Session->isMyRoomSession();
            // The condition groups as (setting or own room), so the user's own room shows the room
            // info pane even when the setting is off.
            setInfoPaneView(isRoomInfoPaneSettingOn() || myRoom ? CommsUIDefs::RoomInfo : CommsUIDefs::None,
                            false);
        }
        setRoomTitle();
    } else if (session && session->getContact()) {
        contactNameChanged();
    }

    const bool hadChat = oldState & CommunicationSession::Chat;
    const bool hasChat = newState & CommunicationSession::Chat;
    // The chat is dealt with before the share, because followShareBit can go on to connect or
    // disconnect share signals on the message model.
    if (hadChat && !hasChat && d->m_MessageModel)
        dropMessageModels();
    else if (!hadChat && hasChat)
        activateChat();
    followShareBit(oldState, newState);

    // The update reports whether anything changed, so listeners are not made to read the same JSON
    // again.
    if (updateJsonFromSessionStateChanged(session, oldState, newState, incoming)) {
        KWO_LOG(2) << "Emitting change.";
        emit contextualJsonChanged();
    }
}

// Called when the chat bit goes. The null sent after each deletion tells listeners that the model
// they held no longer exists.
void CommunicationSessionUiData::dropMessageModels()
{
    delete d->m_MessageModel.data();
    delete d->m_SortedMessageModel.data();
    emit messageModelChanged(nullptr);
    delete d->m_MessageThreadModel.data();
    emit messageThreadModelChanged(nullptr);
}

bool CommunicationSessionUiData::activateCall()
{
    if (d->m_MenuActions)
        d->m_MenuActions->activateCall();
    // True is returned even when there are no menu actions and nothing was activated.
    return true;
}

// Sets up what the chat needs when its bit appears: room approval, title or file transfer signals,
// and the contact's presence. Without a chat object only the last step, updateVestoEnabled, runs.
void CommunicationSessionUiData::activateChat()
{
    ChatInterface* chat = d->m_Session ? d->m_Session->getChat() : nullptr;
    if (chat) {
        auto* moderated = d->m_SessionManager ? d->m_SessionManager->getModeratedMyRoomHandler() : nullptr;
        if (moderated && moderated->isModeratedRoomFeatureEnabled()) {
            // Approval matters only to a guest in someone else's room. A plain chat and the
            // owner's own room start as Approved; a guest starts at None and waits for the chat to
            // report.
            const bool ownsOrPlain = !chat->isMyRoomChat() || chat->isOwner();
            // Assigned directly, so roomApprovalStateChanged is not emitted for this starting
            // value.
            d->m_RoomApprovalState = ownsOrPlain ? RoomApprovalState::Approved : RoomApprovalState::None;
            // An approved chat gets neither connection, so later approval reports do not reach it
            // and its approval requests go nowhere.
            if (d->m_RoomApprovalState != RoomApprovalState::Approved) {
                CHECKED_CONNECT(chat, &ChatInterface::roomApprovalStateChange, this,
                                &CommunicationSessionUiData::setRoomApprovalState);
                CHECKED_CONNECT(this, &CommunicationSessionUiData::changeRoomApprovalState, chat,
                                &ChatInterface::changeRoomApprovalState);
            }
            if (chat->isMyRoomChat() && chat->isOwner()) {
                // The room's admission settings are read whether or not guests may join.
                if (Zelq::Services::Xmpp::XmppGuestHandler* guests = d->m_SessionManager->guestHandler())
                    CHECKED_CONNECT(moderated,
                                    &Zelq::Services::Xmpp::XmppModeratedMyRoomHandler::serverSettingsReady,
                                    guests, &Zelq::Services::Xmpp::XmppGuestHandler::onServerSettingsChanged);
                else
                    logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "(m_SessionManager->guestHandler())");
                // Asked for after the guest handler is connected, so that the answer cannot arrive
                // before anyone listens.
                moderated->readModeratedMyRoomServerSettings();
            }
        }
        // A group chat's title depends on its subject. In a one-to-one chat, opening the file
        // dialog waits until file transfer is confirmed as supported.
        if (chat->isGroupChat())
            CHECKED_CONNECT(chat, &ChatInterface::subjectChanged, this, &CommunicationSessionUiData::setRoomTitle);
        else
            CHECKED_CONNECT(chat, &ChatInterface::fileTransferSupportConfirmed, this,
                            &CommunicationSessionUiData::openFileSelectionDialog);
        // Presence is followed for a single contact only; a group has no one contact to follow.
        if (d->m_Session->getContact() && !chat->isGroupChat())
            setSessionContactToPresenceController(true);
    }
    updateVestoEnabled();
}

// Starts following the contact's presence where it is not yet known. Passing false changes
// nothing, and neither does a contact without presence data.
void CommunicationSessionUiData::setSessionContactToPresenceController(bool subscribe)
{
    Zelq::Contacts::IContact* contact = d->m_Session ? d->m_Session->getContact() : nullptr;
    Zelq::Controllers::IPresenceController* presenceCtrl =
        d->m_SessionManager ? d->m_SessionManager->presenceController() : nullptr;
    GUARD_RETURN(contact && presenceCtrl);
    if (!subscribe)
        return;
    Zelq::Presence::PresenceData* presence = contact->getPresence();
    if (presence && presence->internalPresence() == Zelq::Presence::PresenceState::Unknown)
        presenceCtrl->followContactPresence(contact);
    // A contact outside the list has no subscription that would bring its resources.
    if (presence && contact->isAdHoc() && presence->getResourceCaps().isEmpty() && !d->m_Session->isGroup())
        presenceCtrl->followContactPresence(contact);
}

void CommunicationSessionUiData::contactChanged()
{
    Zelq::Contacts::IContact* contact = d->m_Session ? d->m_Session->getContact() : nullptr;
    if (contact) {
        // The signal can report the same contact again, so the connection is unique; otherwise one
        // name change would update the title several times.
        CHECKED_CONNECT(contact, &Zelq::Contacts::IContact::nameChanged, this,
                        &CommunicationSessionUiData::contactNameChanged, Qt::UniqueConnection);
        // For a contact outside the list, the call's display name can also change the title.
        if (contact->isAdHoc())
            CHECKED_CONNECT(contact, &Zelq::Contacts::IContact::callDisplayNameChanged, this,
                            &CommunicationSessionUiData::onContactDisplayNameChanged, Qt::UniqueConnection);
        // In a group the title belongs to the room, so a changed contact must not trigger it here.
        if (!(d->m_Session->getState() & CommunicationSession::Group))
            contactNameChanged();
    }
    // The card is also given a null contact, so it does not go on showing the previous one.
    if (d->m_ContactCardData)
        d->m_ContactCardData->setContact(Zelq::Contacts::ContactPtr(contact));
}

void CommunicationSessionUiData::setTitleFromSession()
{
    // If the helper is missing or of another type, the current title stays.
    if (auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper()))
        setTitle(helper->getFormCommunicationTitle(d->m_Session));
}

// Differs from setRoomTitle only in how it takes a missing session or factory: here that is logged
// as a failed assertion, there it is passed over quietly.
void CommunicationSessionUiData::contactNameChanged()
{
    if (!d->m_Session || !d->m_ProvidersFactory) {
        KWO_LOG(4) << "m_Session && m_ProvidersFactory failed. Returning from failed assertion";
        return;
    }
    setTitleFromSession();
}

void CommunicationSessionUiData::setRoomTitle()
{
    KWO_LOG(1) << d->m_Session.data();
    if (d->m_ProvidersFactory && d->m_Session)
        setTitleFromSession();
}

void CommunicationSessionUiData::onContactDisplayNameChanged() { setRoomTitle(); }

// Takes a reported approval state, tells listeners and closes the view on rejection. From
// Approved, a Pending report is ignored, but Rejected still gets through and closes the view.
void CommunicationSessionUiData::setRoomApprovalStateProperty(RoomApproval state)
{
    if (state == d->m_RoomApprovalState)
        return;
    // A pending report that arrives after the approval is stale.
    if (d->m_RoomApprovalState == RoomApprovalState::Approved && state == RoomApprovalState::Pending)
        return;
    // Stored before the signal, so a listener that reads the state back sees the new value; the
    // view is closed only after listeners have been told.
    d->m_RoomApprovalState = state;
    emit roomApprovalStateChanged(state);
    if (state == RoomApprovalState::Rejected)
        closeUi();
}

void CommunicationSessionUiData::setRoomApprovalState(const QString&, RoomApproval state)
{
    setRoomApprovalStateProperty(state);
}

// Only passes the decision on, together with the current state. The stored state does not change
// here but when the chat reports the result to setRoomApprovalState.
void CommunicationSessionUiData::handleChangeRoomApprovalState(bool approved)
{
    KWO_LOG(1) << "emit changeRoomApprovalState";
    emit changeRoomApprovalState(d->m_RoomApprovalState, approved);
}

void CommunicationSessionUiData::setCallTransferButtonVisibility()
{
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    // All three conditions must hold. With an associated first call, call state 3 shows the button
    // and state 4 hides it; without that call no state shows it.
    const bool visible = call && d->m_Session->getHasAssociatedFirstCall() && isTransferState(call->getCallState());
    KWO_LOG(1) << "Setting call transfer button visibility to : " << visible;
    // Several signals lead here, so the early return keeps the window from being brought up again
    // while the button is already visible.
    if (visible == d->m_CallTransferButtonVisible)
        return;
    d->m_CallTransferButtonVisible = visible;
    emit callTransferButtonVisibleChanged();
    if (visible)
        emit showAndActivateWindow(false);
}

// Handles both a new call and the end of one. Only the end closes the call's panels; the icon and
// the call object are announced either way.
void CommunicationSessionUiData::callChanged()
{
    if (d->m_Session && !d->m_Session->getCall()) {
        // The keypad and the pickers that act on the call go with it.
        setDialpadVisible(false);
        setCallTransferVisible(false);
        setCallParkVisible(false);
        // With the call gone this works out as hidden, so the transfer button disappears too.
        setCallTransferButtonVisibility();
    }
    emit iconPathChanged();
    emit callObjectChanged();
}

void CommunicationSessionUiData::onVideoCallDowngraded()
{
    // Reacts to the first downgrade only; later ones on this session are not passed on.
    disconnect(d->m_VideoCallDowngradedConnection);
    emit videoCallDowngraded();
}

// Decides how a message draws attention, from whether the user is sharing a screen and where the
// conversation is shown.
void CommunicationSessionUiData::onIncomingMessage()
{
    if (!d->m_Session || d->m_Session->hasApiDisabledAction(3))
        return;
    const CommsUIDefs::UiShowMode mode = getUiShowMode();
    // Without a shared screen the alert goes out at once, even if the conversation has no view.
    // While sharing, a conversation without a view stays quiet.
    if (getSharedScreenOverlap() == NoScreenShared) {
        emit alertUser(1);
        emit alertWindow(0);
    } else if (mode == CommsUIDefs::NoUiShown) {
        return;
    } else {
        // The alert waits for the user's own share to end.
        activateWindowAfterShare();
    }
    // The sound depends on the view alone, so it plays during a share as well, while the visual
    // alert waits.
    if (mode == CommsUIDefs::ShownInWindow || mode == CommsUIDefs::ShownInTab)
        emit playIncomingMessageSound(this);
}

void CommunicationSessionUiData::onCommWindowActivated()
{
    if (QML::MainWindow* mainWindow = AppContext::instance() ? AppContext::instance()->getMainWindow() : nullptr)
        mainWindow->disableAutoMinimize();
}

// Tells whether the call's number is a known bridge. A missing call, number or Qorx session counts
// as no.
bool CommunicationSessionUiData::isBridgeSession() const
{
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    if (!call)
        return false;
    const QString number = call->getPhoneNumber();
    if (number.isEmpty())
        return false;
    KWO_LOG(0) << "Check: " << number;
    Zelq::Sessions::QorxSession* qorx = d->m_SessionManager ? d->m_SessionManager->getQorxSession() : nullptr;
    if (!qorx)
        return false;
    // Being known in either of the two ways is enough.
    const bool bridge = qorx->isKnownDirectDialBridge(number) || qorx->isKnownYrvBridge(number);
    KWO_LOG(1) << "Session is with bridge: " << bridge;
    return bridge;
}

// Sets a null renderer for both values of the flag, so neither of the session's two renderers is
// left in place.
void CommunicationSessionUiData::resetVideoRenderers()
{
    auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper());
    if (!helper || !d->m_Session)
        return;
    helper->setVideoRenderer(true, nullptr, d->m_Session);
    helper->setVideoRenderer(false, nullptr, d->m_Session);
}

} // namespace Utils
