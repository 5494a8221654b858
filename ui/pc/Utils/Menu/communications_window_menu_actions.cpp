#include "Utils/Menu/communications_window_menu_actions.h"

#include "Utils/communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QMetaMethod>

namespace Utils {
namespace Actions {

namespace {

// The conversation state object may not have every slot yet; a missing one leaves the
// action without a target instead of a run-time warning.
bool connectByName(QObject* sender, const char* signal, QObject* receiver, const char* target,
                   bool isSignal)
{
    if (!receiver)
        return false;
    const QByteArray normalized = QMetaObject::normalizedSignature(target);
    const QMetaObject* meta = receiver->metaObject();
    const int index = isSignal ? meta->indexOfSignal(normalized) : meta->indexOfSlot(normalized);
    if (index < 0)
        return false;
    const QMetaObject* senderMeta = sender->metaObject();
    const QMetaMethod signalMethod =
        senderMeta->method(senderMeta->indexOfSignal(QMetaObject::normalizedSignature(signal)));
    const bool connected = QObject::connect(sender, signalMethod, receiver, meta->method(index));
    if (!connected)
        Kwo::Core::Logging::Logger(__FILE__, __LINE__, Q_FUNC_INFO, 4, "AppLogger")
            << "QObject::connect( action, triggered, uiData, " << target << " )"
            << " failed";
    return connected;
}

} // namespace

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(QObject* parent) : QObject(parent) {}

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
    Zelq::Controllers::CommsSessionController* controller, CommunicationSessionUiData* uiData,
    QObject* parent)
    : QObject(parent), m_Contacts(contacts), m_Controller(controller), m_UiData(uiData)
{
    addOwnAction(ActionEndCommunications, &CommunicationsWindowMenuActions::endCommunicationsTriggered);
    addOwnAction(ActionMuteMic, &CommunicationsWindowMenuActions::muteMicrophoneTriggered);
    // A conversation started from another application's room leaves hold to that application.
    if (!session() || !session()->isCrossLaunchSession())
        addOwnAction(ActionHoldCall, &CommunicationsWindowMenuActions::holdTriggered);
    addAction(ActionInviteToMyRoom, "inviteParticipantsToMyRoom()", false);
    addAction(ActionTransferCall, "transferCallTriggered()", false);
    QAction* transferNew = addAction(ActionTransferCallNew, "transferCallTriggered()", false);
    QAction* addNew = addAction(ActionAddParticipantsNew, "addParticipantsTriggered()", false);
    // Picking a new target happens in the conversation's view: bring it up.
    connectByName(transferNew, "triggered()", uiData, "showAndActivateWindow()", true)
        || connectByName(transferNew, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    connectByName(addNew, "triggered()", uiData, "showAndActivateWindow()", true)
        || connectByName(addNew, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    addAction(ActionCallPark, "callParkTriggered()", false);
    addAction(ActionDeleteChatHistory, "deleteChatHistory()", false);
    QAction* open = addAction(ActionOpenTabOrWindow, "showAndActivateWindow()", true);
    if (!connectByName(open, "triggered()", uiData, "showAndActivateWindow()", true))
        connectByName(open, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    addAction(ActionCloseTabOrWindow, "closeUi()", false);
    addAction(ActionHideAudioOnlyWindow, "hideWindow()", true);

    // The call actions wait for the call.
    for (ActionType type : {ActionEndCommunications, ActionMuteMic, ActionHoldCall, ActionTransferCall,
                            ActionTransferCallNew, ActionAddParticipantsNew, ActionCallPark})
        if (QAction* action = m_Actions.value(type))
            action->setEnabled(false);
    setActionTexts();
    if (uiData)
        connect(uiData, &TabData::uiShowModeChanged, this,
                &CommunicationsWindowMenuActions::onUiShowModeChanged);
    if (Zelq::Controllers::CommunicationSession* commsSession = session()) {
        connect(commsSession, &Zelq::Controllers::CommunicationSession::sessionStateChanged, this,
                &CommunicationsWindowMenuActions::refreshEndCommsAction);
        connect(commsSession, &Zelq::Controllers::CommunicationSession::chatActiveChanged, this,
                &CommunicationsWindowMenuActions::refreshEndCommsAction);
    }
    refreshEndCommsAction();
}

QAction* CommunicationsWindowMenuActions::addOwnAction(ActionType type,
                                                       void (CommunicationsWindowMenuActions::*slot)())
{
    auto* action = new QAction(this);
    action->setData(int(type));
    connect(action, &QAction::triggered, this, slot);
    m_Actions.insert(type, action);
    return action;
}

QAction* CommunicationsWindowMenuActions::addAction(ActionType type, const char* target,
                                                    bool isSignal)
{
    auto* action = new QAction(this);
    // The call menu finds its entries by type.
    action->setData(int(type));
    if (type != ActionOpenTabOrWindow)
        connectByName(action, "triggered()", m_UiData, target, isSignal);
    m_Actions.insert(type, action);
    return action;
}

QList<QAction*> CommunicationsWindowMenuActions::createCallTransferOrConferenceActions(
    Zelq::Controllers::CommunicationSession* session, ActionType type, QObject* parent) const
{
    using Zelq::Controllers::CommunicationSession;
    QList<QAction*> actions;
    if (!m_Controller || !session || !session->callActive())
        return actions;
    if (type != ActionTransferCall && type != ActionAddParticipants) {
        KWO_LOG(4) << "type == ActionTransferCall || type == ActionAddParticipants failed";
        return actions;
    }
    for (CommunicationSession* other : m_Controller->getSessions()) {
        if (!other || other == session)
            continue;
        Zelq::Contacts::IContact* contact = other->getContact();
        QString address;
        if (contact)
            address = contact->getDefaultNumber();
        if (address.isEmpty())
            address = other->jid();
        if (type == ActionTransferCall) {
            // A call goes over to one party.
            if (other->isGroup() || address.isEmpty())
                continue;
        } else if (!other->callActive()) {
            continue;
        }

        QString name = contact ? contact->getDisplayName() : QString();
        if (name.isEmpty())
            name = other->isGroup() ? tr("Group Communications") : other->jid();
        auto* action = new QAction(name, parent);
        const QPointer<CommunicationSession> self(session);
        const QPointer<CommunicationSession> target(other);
        if (type == ActionTransferCall) {
            QObject::connect(action, &QAction::triggered, action, [self, address]() {
                if (self)
                    self->transferCall(address);
            });
        } else {
            QObject::connect(action, &QAction::triggered, action, [self, target]() {
                if (self && target && self->getCall() && target->getCall())
                    self->getCall()->mergeWith(target->getCall());
            });
        }
        actions << action;
    }
    return actions;
}

QAction* CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

Zelq::Controllers::CommunicationSession* CommunicationsWindowMenuActions::session() const
{
    return m_UiData ? m_UiData->getSession() : nullptr;
}

void CommunicationsWindowMenuActions::setActionTexts()
{
    const bool inWindow =
        m_UiData && m_UiData->getUiShowMode() == CommsUIDefs::ShownInWindow;
    Zelq::Controllers::CommunicationSession* commsSession = session();
    Zelq::MediaEngine::CallBasePtr* call = commsSession ? commsSession->getCall() : nullptr;
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        QString text;
        switch (it.key()) {
        case ActionEndCommunications:
            text = commsSession && commsSession->isMyRoomSession() ? tr("End Communications") : tr("End Call");
            break;
        case ActionMuteMic:
            text = call && call->isMicrophoneMuted() ? tr("Unmute Microphone") : tr("Mute Microphone");
            break;
        case ActionHoldCall:
            text = call && (call->getCallState() == Zelq::MediaEngine::CallBasePtr::OnHold
                            || call->getCallState() == Zelq::MediaEngine::CallBasePtr::BothHold)
                       ? tr("&Resume Call")
                       : tr("&Hold Call");
            break;
        case ActionInviteToMyRoom:
            text = tr("Invite to Room");
            break;
        case ActionTransferCall:
            text = tr("Transfer to");
            break;
        case ActionTransferCallNew:
        case ActionAddParticipantsNew:
            text = tr("New");
            break;
        case ActionCallPark:
            text = tr("&Park Call");
            break;
        case ActionDeleteChatHistory:
            text = tr("Delete Chat History");
            break;
        case ActionOpenTabOrWindow:
            text = inWindow ? tr("Show Window") : tr("Show Tab");
            break;
        case ActionCloseTabOrWindow:
            text = inWindow ? tr("Close Window") : tr("Close Tab");
            break;
        case ActionHideAudioOnlyWindow:
            text = tr("Hide Window");
            break;
        case ActionAlwaysOnTop:
            text = tr("Always on Top");
            break;
        case ActionAddParticipants:
        case ActionCallRecordSubmenu:
        case ActionCallRecordStart:
        case ActionCallRecordStop:
        case ActionInvalid:
            break;
        }
        it.value()->setText(text);
    }
}

void CommunicationsWindowMenuActions::onUiShowModeChanged() { setActionTexts(); }

void CommunicationsWindowMenuActions::activateCall()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (!commsSession)
        return;
    connect(commsSession, &Zelq::Controllers::CommunicationSession::callStateChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions, Qt::UniqueConnection);
    connect(commsSession, &Zelq::Controllers::CommunicationSession::sessionStateChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions, Qt::UniqueConnection);
    connect(commsSession, &Zelq::Controllers::CommunicationSession::callChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions, Qt::UniqueConnection);
    refreshCallSpecificActions();
}

void CommunicationsWindowMenuActions::followCall()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    Zelq::MediaEngine::CallBasePtr* call = commsSession ? commsSession->getCall() : nullptr;
    if (call == m_FollowedCall)
        return;
    if (m_FollowedCall)
        disconnect(m_FollowedCall, nullptr, this, nullptr);
    m_FollowedCall = call;
    if (call)
        connect(call, &Zelq::MediaEngine::CallBasePtr::microphoneMutedChanged, this,
                &CommunicationsWindowMenuActions::refreshCallSpecificActions);
}

void CommunicationsWindowMenuActions::refreshEndCommsAction()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (QAction* end = m_Actions.value(ActionEndCommunications))
        end->setEnabled(commsSession
                        && (commsSession->chatActive() || commsSession->callActive() || commsSession->shareActive()));
}

void CommunicationsWindowMenuActions::holdTriggered()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (Zelq::MediaEngine::CallBasePtr* call = commsSession ? commsSession->getCall() : nullptr)
        call->toggleHold();
}

void CommunicationsWindowMenuActions::muteMicrophoneTriggered()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    Zelq::MediaEngine::CallBasePtr* call = commsSession ? commsSession->getCall() : nullptr;
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmute(0);
    else
        call->mute();
}

void CommunicationsWindowMenuActions::endCommunicationsTriggered()
{
    // The conversation may go with its call: keep it only as long as it lives.
    QPointer<Zelq::Controllers::CommunicationSession> commsSession = session();
    if (!commsSession)
        return;
    if (Zelq::MediaEngine::CallBasePtr* call = commsSession->getCall(); call && commsSession->callActive()) {
        KWO_LOG(0) << "Closing call with: " << call->getPhoneNumber();
        call->end(0);
    }
    if (commsSession && commsSession->chatActive())
        commsSession->closeChat();
    if (commsSession && commsSession->shareActive())
        commsSession->closeShare();
}

void CommunicationsWindowMenuActions::refreshCallSpecificActions()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (!commsSession)
        return;
    refreshEndCommsAction();
    followCall();
    Zelq::MediaEngine::CallBasePtr* call = commsSession->getCall();
    const int state = call ? call->getCallState() : -1;
    const bool active = state == Zelq::MediaEngine::CallBasePtr::Connected
                        || state == Zelq::MediaEngine::CallBasePtr::OnHold;
    for (ActionType type : {ActionTransferCall, ActionTransferCallNew, ActionCallPark,
                            ActionAddParticipantsNew})
        if (QAction* action = m_Actions.value(type))
            action->setEnabled(active);
    // A call held on both sides can still be resumed on this one.
    if (QAction* hold = m_Actions.value(ActionHoldCall))
        hold->setEnabled(active || state == Zelq::MediaEngine::CallBasePtr::BothHold);
    // The server-side services carry their own media: nothing to mute here.
    const int type = call ? call->getType() : -1;
    if (call)
        m_Actions.value(ActionMuteMic)->setEnabled(state == Zelq::MediaEngine::CallBasePtr::Connected
                                                   && type != Zelq::MediaEngine::CallBasePtr::Qorx
                                                   && type != Zelq::MediaEngine::CallBasePtr::QorxConference);
    setActionTexts();
}

void CommunicationsWindowMenuActions::addAlwaysOnTopAction(QML::Window* window)
{
    if (!window)
        return;
    removeAlwaysOnTopAction();
    auto* action = new QAction(this);
    action->setData(int(ActionAlwaysOnTop));
    action->setCheckable(true);
    action->setChecked(window->isAlwaysOnTop());
    connect(action, &QAction::triggered, window, &QML::Window::setAlwaysOnTop);
    connect(window, &QML::Window::alwaysOnTopChanged, action, &QAction::setChecked);
    m_Actions.insert(ActionAlwaysOnTop, action);
    setActionTexts();
}

void CommunicationsWindowMenuActions::removeAlwaysOnTopAction()
{
    delete m_Actions.take(ActionAlwaysOnTop);
}

} // namespace Actions
} // namespace Utils
